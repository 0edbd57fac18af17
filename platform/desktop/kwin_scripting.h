#pragma once
// KWin's scripting interface on the session bus: a small script loaded into
// KWin minimizes the window of a started program, which it knows by the
// process id this helper confirms.

#include <sys/types.h>

#include <chrono>

namespace platform {

// True when KWin's scripting interface answers on the session bus.
[[nodiscard]] bool KWinScriptingRuns();

// Waits at most wait for a window of a process of session (one already there
// counts) and has KWin minimize it. false without KWin, or when no such window
// came.
[[nodiscard]] bool MinimizeFirstWindowOfSessionInKWin(pid_t session, std::chrono::milliseconds wait);

}  // namespace platform
