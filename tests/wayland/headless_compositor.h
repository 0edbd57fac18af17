#pragma once
// A headless Wayland compositor for one test, with a session bus of its own:
// sway, KWin or mutter, started as the calling user (compositors refuse root:
// run the test inside RunAsUnprivileged). For the fixture's life the process's
// environment points at it (XDG_RUNTIME_DIR, WAYLAND_DISPLAY,
// DBUS_SESSION_BUS_ADDRESS, SWAYSOCK for sway) and has no DISPLAY.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kavelto::testing {

enum class Compositor { Sway, KWin, Mutter };

class HeadlessCompositor {
 public:
  // True when the compositor's binary is installed; tests skip without it.
  static bool Available(Compositor compositor);

  // Starts the bus and the compositor in folder, which the calling user owns,
  // and waits until the compositor takes clients; throws when it does not.
  HeadlessCompositor(Compositor compositor, const std::filesystem::path& folder);
  ~HeadlessCompositor();
  HeadlessCompositor(const HeadlessCompositor&) = delete;
  HeadlessCompositor& operator=(const HeadlessCompositor&) = delete;

  pid_t Process() const { return compositor_; }
  // The X display sway gives its programs, whose Xwayland it starts only once a
  // client connects; empty for the others, which run without X.
  const std::string& XwaylandDisplay() const { return xwaylandDisplay_; }
  // What the compositor wrote, for a failure's message.
  std::string Log() const;

 private:
  pid_t Start(const std::vector<std::string>& argv, const std::filesystem::path& log);
  void StopAll();

  std::filesystem::path folder_;
  pid_t bus_ = -1;
  pid_t compositor_ = -1;
  std::string xwaylandDisplay_;
};

}  // namespace kavelto::testing
