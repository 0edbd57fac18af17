#pragma once
// The Wayland compositor among the session's programs, when the shell brought
// one up (sway, labwc, a Plasma session's KWin): known by its sockets in
// $XDG_RUNTIME_DIR, the Wayland display (wayland-N) and sway's IPC, whose far end is a
// process of the session. While a CompositorContact lives, this process's
// WAYLAND_DISPLAY and SWAYSOCK name them, which is where the window routes
// look; the values from before are put back at its end, so that a shell that
// starts again does not take them for a compositor to run inside.

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/window_route.h"

namespace session_manager {

class CompositorContact {
 public:
  // nullptr when no Wayland display of $XDG_RUNTIME_DIR is served by one of
  // processes.
  static std::unique_ptr<CompositorContact> Find(const std::vector<pid_t>& processes);
  // The window route to this compositor: KWin's only where the KWin on the
  // session bus is this one, since the user's bus may serve another session.
  platform::WindowRoute Route() const;
  ~CompositorContact();
  CompositorContact(const CompositorContact&) = delete;
  CompositorContact& operator=(const CompositorContact&) = delete;

 private:
  explicit CompositorContact(std::vector<pid_t> processes) : processes_(std::move(processes)) {}
  void Set(const char* name, const std::string& value);

  std::vector<pid_t> processes_;

  std::vector<std::pair<std::string, std::optional<std::string>>> before_;
};

}  // namespace session_manager
