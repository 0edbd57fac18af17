#pragma once
// The desktop a shell brings up, when it is one: a program that the display
// manager's session entries (xsessions/*.desktop of the XDG data folders) start
// and whose entry names the desktop (DesktopNames). Such a desktop runs its own
// session manager; kavelto-session hosts it.

#include <optional>
#include <string>
#include <string_view>

namespace session_manager {

// Who asks the desktop's programs before the session ends.
enum class DesktopPrograms {
  // The desktop's own XSMP manager holds them: the shell gets no
  // SESSION_MANAGER, and a shutdown kavelto-session's clients agreed to goes
  // on to that manager.
  HeldByItsManager,
  // Its manager speaks no XSMP (LXQt's): they are kavelto-session's clients,
  // and once they agreed the desktop is told to log out on the session bus.
  HeldByKavelto,
};

struct HostedDesktop {
  std::string currentDesktop;  // XDG_CURRENT_DESKTOP: the entry's DesktopNames, joined by ':'
  std::string sessionName;     // XDG_SESSION_DESKTOP and DESKTOP_SESSION: the entry's file name
  DesktopPrograms programs = DesktopPrograms::HeldByItsManager;
};

// The desktop whose session entry runs the program that commandLine starts by
// WinExec's rules (the same file, after symbolic links such as
// x-session-manager); nullopt for any other program.
std::optional<HostedDesktop> DesktopStartedBy(std::string_view commandLine);

}  // namespace session_manager
