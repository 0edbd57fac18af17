// kavelto-iconify SESSION MILLISECONDS: iconifies the first top-level window of
// a process of SESSION that appears within MILLISECONDS. Started by WinExec for
// programs that are to start minimized.

#include <cstdlib>

#include "platform/desktop/iconify_watcher.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const pid_t session = static_cast<pid_t>(std::atol(argv[1]));
  const auto wait = std::chrono::milliseconds(std::atol(argv[2]));
  return session > 0 && platform::IconifyFirstWindowOfSession(session, wait) ? 0 : 1;
}
