#pragma once
// KWin's scripting interface on the session bus: a small script loaded into
// KWin minimizes the window of a started program, which it knows by the
// process id this helper confirms, or lists and closes windows.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// True when KWin's scripting interface answers on the session bus.
[[nodiscard]] bool KWinScriptingRuns();

// Waits at most wait for a window of a process of session (one already there
// counts) and has KWin minimize it. false without KWin, or when no such window
// came.
[[nodiscard]] bool MinimizeFirstWindowOfSessionInKWin(pid_t session, std::chrono::milliseconds wait);

// The process of the KWin that owns its name on the session bus (which may
// be another session's of the same user); nullopt without one.
std::optional<pid_t> KWinProcess();

// A normal window KWin shows: its process, and its resource class (a native
// Wayland window's app_id).
struct KWinWindow {
  pid_t process = -1;
  std::string name;
};

// The normal windows KWin shows; nullopt without KWin.
std::optional<std::vector<KWinWindow>> KWinWindows();

// Has KWin ask the normal windows of processes to close, as their close
// buttons would; the normal windows it shows then, as KWinWindows.
std::optional<std::vector<KWinWindow>> CloseKWinWindowsOf(const std::set<pid_t>& processes);

}  // namespace platform
