// kavelto-session: the X session that starts the shell of SYSTEM.INI and is
// its XSMP session manager. Pick it at the login screen (kavelto-session.desktop,
// or kavelto-session-wayland.desktop for a Wayland compositor as the shell),
// or run `startx kavelto-session`.
// Its options are those of kUsage below.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "session_manager/session.h"

namespace {

constexpr const char* kUsage =
    "usage: kavelto-session [--grace-ms=N] [--save-timeout-ms=N]\n"
    "       kavelto-session --help\n"
    "The session that starts the shell of system.ini; pick \"Kavelto\" (or\n"
    "\"Kavelto (Wayland)\") at the login screen, or run: startx kavelto-session\n"
    "  --grace-ms=N         how long programs get to end after they were asked, in\n"
    "                       milliseconds, before they are killed (5000)\n"
    "  --save-timeout-ms=N  how long a program may leave a request to save its state\n"
    "                       unanswered before the session goes on without it (10000)\n"
    "  --help               print this and exit\n";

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
    if (std::string_view(argv[i]) == "--help") {
      std::fputs(kUsage, stdout);
      return EXIT_SUCCESS;
    }
    if (!ParseMilliseconds(argv[i], kGraceOption, graceMs) &&
        !ParseMilliseconds(argv[i], kSaveTimeoutOption, saveTimeoutMs)) {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  // Its shell and its programs are the X session's, without a display they
  // would start nowhere; but for a Wayland login, whose shell is the
  // compositor that makes the display.
  const char* display = std::getenv("DISPLAY");
  const char* sessionType = std::getenv("XDG_SESSION_TYPE");
  const bool waylandLogin = sessionType != nullptr && std::string_view(sessionType) == "wayland";
  if ((display == nullptr || *display == '\0') && !waylandLogin) {
    std::fputs(
        "kavelto-session: no X display (DISPLAY is not set); it is the session of an X server or of a "
        "Wayland login: pick \"Kavelto\" or \"Kavelto (Wayland)\" at the login screen, or run: startx "
        "kavelto-session\n",
        stderr);
    return EXIT_FAILURE;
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
