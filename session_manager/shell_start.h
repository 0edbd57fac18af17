#pragma once
// Starting the session's shell: the program that [boot] shell= of SYSTEM.INI
// names, read afresh at each start, started by WinExec's rules; progman.exe
// (the host's own desktop, through the host-program table) when the shell is
// missing or cannot start.

#include <string>

namespace session_manager {

struct ShellStart {
  bool started = false;
  std::string complaint;  // why the shell of SYSTEM.INI was not started; empty when it was
};

ShellStart StartShell();

}  // namespace session_manager
