#pragma once
// Starting a program minimized on a desktop where programs choose their own
// window state: a small detached helper, kavelto-iconify, waits for the
// program's first window and has the desktop minimize it, through the run's
// window route (window_route.h). Being a process of its own, it does so also
// when the program that started it has ended.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kIconifyHelperName = "kavelto-iconify";
// Long enough for a large program's first window, short enough that a program
// that shows none does not keep the helper around.
inline constexpr std::chrono::seconds kIconifyWait{20};

// True when the session's window route can minimize a started program's window.
[[nodiscard]] bool CanStartMinimized();

// One minimized start: begun before the program is spawned, since the
// foreign-toplevel route tells a new window from the ones there before only by
// a list taken first; finished with the started program's process.
class IconifyWatch {
 public:
  // program: the host program about to start; its desktop entry's names and
  // its file name are the app_ids expected of its window (ExpectedAppIds). Without a route or without the
  // helper in the running executable's folder the watch does nothing: the program shows its window as it
  // likes.
  explicit IconifyWatch(std::string_view program);
  // The program has started and leads session.
  void Started(pid_t session);

 private:
  std::string helper_;  // empty when there is nothing to do
};

// The helper's work on each route: minimizes the first window of a process of
// session that appears within wait. false when the route has no desktop to ask,
// or no such window came in time.
[[nodiscard]] bool IconifyFirstWindowOfSession(pid_t session, std::chrono::milliseconds wait);

}  // namespace platform
