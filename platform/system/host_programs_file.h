#pragma once
// The table of host programs that stand in for Windows programs the host does
// not have (notepad.exe, write.exe, ...). It is the file hostprog.ini of the
// Windows directory, section [Programs], one line per Windows program:
//   notepad.exe=xdg-open
// The user may edit it; WinExec reads it (platform/exec/host_programs.h). A
// fresh Windows directory gets the first table, which gives the host's default
// opener to the programs that open documents and the host's own session program
// to Program Manager (progman.exe, the desktop that kavelto-session falls back
// to), and whose [Session] section says how to reboot.

#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kHostProgramsFile = "hostprog.ini";

// The first of the host's session programs found on the PATH
// (x-session-manager, the common desktops' sessions, openbox-session, xterm)
// that is not kavelto-session; empty when there is none.
std::string FirstHostSessionProgram();

// The same for a Wayland login: the first of the compositors found on the PATH
// whose windows kavelto-session can ask to close (sway, labwc).
std::string FirstHostWaylandSessionProgram();

// The content of the table in a fresh Windows directory, made now.
std::string FirstHostProgramsTable();

}  // namespace platform
