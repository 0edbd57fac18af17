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

namespace session_manager {

class CompositorContact {
 public:
  // nullptr when no Wayland display of $XDG_RUNTIME_DIR is served by one of
  // processes.
  static std::unique_ptr<CompositorContact> Find(const std::vector<pid_t>& processes);
  ~CompositorContact();
  CompositorContact(const CompositorContact&) = delete;
  CompositorContact& operator=(const CompositorContact&) = delete;

 private:
  CompositorContact() = default;
  void Set(const char* name, const std::string& value);

  std::vector<std::pair<std::string, std::optional<std::string>>> before_;
};

}  // namespace session_manager
