#pragma once
// Starting the session's shell: the program that [boot] shell= of SYSTEM.INI
// names, read afresh at each start, started by WinExec's rules; progman.exe
// (the host's own desktop, through the host-program table) when the shell is
// missing or cannot start, unless password protection is on: then nothing.
// Neither may be kavelto-session itself.

#include <sys/types.h>

#include <optional>
#include <string>

#include "session_manager/hosted_desktop.h"
#include "session_manager/shell_environment.h"

namespace session_manager {

struct ShellStart {
  bool started = false;
  pid_t process = -1;                    // the shell's process, when it started
  std::optional<HostedDesktop> desktop;  // the desktop it brings up, when it is one
  std::string complaint;                 // why the shell of SYSTEM.INI was not started; empty when it was
};

// Starts the shell in the environment that suits it.
ShellStart StartShell(const ShellEnvironment& environment);

}  // namespace session_manager
