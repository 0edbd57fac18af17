#pragma once
// The windows of a Wayland compositor's programs asked to close, as the
// compositor's own log-out would ask them (sway's kill, the foreign-toplevel
// close, KWin's), and which of them stay open: a program may keep its window (an
// editor with unsaved work asks its user first).

#include <sys/types.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/window_route.h"

namespace platform {

// The windows left alone: those of these processes (where the route knows a
// window's process) or of these programs (their file names, matched against a
// window's app_id where it does not).
struct WindowsToSpare {
  std::set<pid_t> processes;
  std::vector<std::string> programs;
};

class ClosingWindows {
 public:
  virtual ~ClosingWindows() = default;
  // The windows asked to close that are still open, each named by its app_id
  // (its title when it has none); empty once all are gone, or the compositor.
  [[nodiscard]] virtual std::vector<std::string> StillOpen() = 0;
};

// Asks every native Wayland window of the compositor of route (sway's, KWin's
// or the foreign-toplevel list of $WAYLAND_DISPLAY) to close, but those spared;
// nullptr for a route that cannot close windows, or a compositor that does not
// answer.
std::unique_ptr<ClosingWindows> AskWindowsToClose(WindowRoute route, const WindowsToSpare& spared);

}  // namespace platform
