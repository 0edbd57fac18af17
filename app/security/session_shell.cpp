#include "app/security/session_shell.h"

#include "app/security/own_program_path.h"
#include "platform/session/session_shell_mark.h"

namespace kavelto {

// The mark names the shell the session started: a shell that is not this
// program (a script, the desktop) hands the mark on to what it starts.
bool StartedAsSessionShell() {
  const std::optional<std::string> shell = platform::TakeSessionShellMark();
  return shell && NamesProgram(*shell, OwnProgramPath());
}

}  // namespace kavelto
