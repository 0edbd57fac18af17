#pragma once
// Watches a headless X server from outside the programs it shows: when a new
// top-level window is mapped and when its pixels are first drawn. The server is
// Xvfb without a window manager on a display from :301 up, with a black root, so
// an undrawn window reads black.

#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <string>

namespace kavelto::bench {

class XFirstPaint {
 public:
  // Starts the server and connects to it; throws when it does not come up.
  XFirstPaint();
  ~XFirstPaint();
  XFirstPaint(const XFirstPaint&) = delete;
  XFirstPaint& operator=(const XFirstPaint&) = delete;

  // ":301" and so on, for the programs' DISPLAY.
  const std::string& display() const { return display_; }

  // Forgets the windows mapped and gone before now.
  void Drain();
  // Waits until a top-level window is mapped and then until a row through its
  // middle holds a pixel that is not black; false when `deadline` passes first.
  bool WaitForFirstPaint(std::chrono::steady_clock::time_point deadline);

 private:
  xcb_window_t WaitForMap(std::chrono::steady_clock::time_point deadline);
  bool Painted(xcb_window_t window);

  pid_t server_ = -1;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

}  // namespace kavelto::bench
