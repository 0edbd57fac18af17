#pragma once
// The desktop a shell brings up, when it is one: a program that the display
// manager's session entries (xsessions/*.desktop of the XDG data folders) start
// and whose entry names the desktop (DesktopNames). Such a desktop runs its own
// session manager, which holds its programs; kavelto-session hosts it.

#include <optional>
#include <string>
#include <string_view>

namespace session_manager {

struct HostedDesktop {
  std::string currentDesktop;  // XDG_CURRENT_DESKTOP: the entry's DesktopNames, joined by ':'
  std::string sessionName;     // XDG_SESSION_DESKTOP and DESKTOP_SESSION: the entry's file name
};

// The desktop whose session entry runs the program that commandLine starts by
// WinExec's rules (the same file, after symbolic links such as
// x-session-manager); nullopt for any other program.
std::optional<HostedDesktop> DesktopStartedBy(std::string_view commandLine);

}  // namespace session_manager
