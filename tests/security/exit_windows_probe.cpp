// exit_windows_probe CODE: asks the session of $SESSION_MANAGER to end (0) or
// restart (66) through ExitWindows, standing in for the exit dialog. Exits 0
// when the session agreed (the call does not return then), 3 when it refused.

#include <cstdlib>

#include "platform/session/exit_windows.h"

int main(int argc, char* argv[]) {
  if (argc != 2) return 2;
  const auto code = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 0));
  return platform::ExitWindows(code, 0, [] {}) == 0 ? 3 : 0;
}
