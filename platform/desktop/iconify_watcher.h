#pragma once
// Starting a program minimized on a desktop where programs choose their own
// window state: a small detached helper, kavelto-iconify, waits for the first
// top-level window of the program's session and iconifies it. Being a process of
// its own, it does so also when the program that started it has ended.

#include <sys/types.h>

#include <chrono>
#include <string_view>

namespace platform {

inline constexpr std::string_view kIconifyHelperName = "kavelto-iconify";
// Long enough for a large program's first window, short enough that a program
// that shows none does not keep the helper around.
inline constexpr std::chrono::seconds kIconifyWait{20};

// Starts the helper from the running executable's folder for the session that
// a started program leads. Does nothing without an X display or without the
// helper: the program then shows its window as it likes.
void StartIconifyWatcher(pid_t session);

// The helper's work: iconifies the first top-level window whose process belongs
// to session, waiting for it at most wait. false when there is no display, no
// window manager to iconify it, or no such window in time.
[[nodiscard]] bool IconifyFirstWindowOfSession(pid_t session, std::chrono::milliseconds wait);

}  // namespace platform
