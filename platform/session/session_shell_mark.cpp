#include "platform/session/session_shell_mark.h"

#include <cstdlib>

#include "platform/exec/winexec.h"

namespace platform {

unsigned StartSessionShell(std::string_view commandLine, int showState) {
  // WinExec hands the environment over as it is when it starts the program.
  setenv(kSessionShellVariable, std::string(commandLine).c_str(), 1);
  const unsigned answer = WinExec(commandLine, showState);
  unsetenv(kSessionShellVariable);
  return answer;
}

std::optional<std::string> TakeSessionShellMark() {
  const char* mark = std::getenv(kSessionShellVariable);
  if (mark == nullptr) return std::nullopt;
  std::string commandLine(mark);
  unsetenv(kSessionShellVariable);
  return commandLine;
}

}  // namespace platform
