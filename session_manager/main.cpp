// kavelto-session: the X session that starts the shell of SYSTEM.INI and is
// its XSMP session manager. Pick it at the login screen (kavelto-session.desktop),
// or run `startx kavelto-session`.
//
//   kavelto-session [--grace-ms=N]
//
// --grace-ms: how long programs get to end after they were asked, before they
// are killed (default 5000).

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "session_manager/session.h"

namespace {

constexpr std::string_view kGraceOption = "--grace-ms=";
constexpr int kDefaultGraceMs = 5000;

bool ParseGrace(std::string_view argument, int& graceMs) {
  if (!argument.starts_with(kGraceOption)) return false;
  argument.remove_prefix(kGraceOption.size());
  const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), graceMs);
  return error == std::errc() && end == argument.data() + argument.size() && graceMs >= 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  int graceMs = kDefaultGraceMs;
  for (int i = 1; i < argc; ++i) {
    if (!ParseGrace(argv[i], graceMs)) {
      std::fprintf(stderr, "usage: kavelto-session [--grace-ms=N]\n");
      return 2;
    }
  }
  try {
    session_manager::Session session{std::chrono::milliseconds(graceMs)};
    return session.Run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "kavelto-session: %s\n", failure.what());
    return EXIT_FAILURE;
  }
}
