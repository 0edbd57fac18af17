// kavelto-session: the X session that starts the shell of SYSTEM.INI and is
// its XSMP session manager. Pick it at the login screen (kavelto-session.desktop),
// or run `startx kavelto-session`.
//
//   kavelto-session [--grace-ms=N] [--save-timeout-ms=N]
//
// --grace-ms: how long programs get to end after they were asked, before they
// are killed (default 5000).
// --save-timeout-ms: how long a program may leave a request to save its state
// unanswered, while it is not asking its user, before the session goes on
// without it (default 10000).

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "session_manager/session.h"

namespace {

constexpr std::string_view kGraceOption = "--grace-ms=";
constexpr std::string_view kSaveTimeoutOption = "--save-timeout-ms=";

// Reads "<option><milliseconds>" into ms; false when the argument is not that option.
bool ParseMilliseconds(std::string_view argument, std::string_view option, int& ms) {
  if (!argument.starts_with(option)) return false;
  argument.remove_prefix(option.size());
  const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), ms);
  return error == std::errc() && end == argument.data() + argument.size() && ms >= 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  int graceMs = 5000;
  int saveTimeoutMs = 10000;
  for (int i = 1; i < argc; ++i) {
    if (!ParseMilliseconds(argv[i], kGraceOption, graceMs) &&
        !ParseMilliseconds(argv[i], kSaveTimeoutOption, saveTimeoutMs)) {
      std::fprintf(stderr, "usage: kavelto-session [--grace-ms=N] [--save-timeout-ms=N]\n");
      return 2;
    }
  }
  try {
    session_manager::Session session{std::chrono::milliseconds(graceMs),
                                     std::chrono::milliseconds(saveTimeoutMs)};
    return session.Run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "kavelto-session: %s\n", failure.what());
    return EXIT_FAILURE;
  }
}
