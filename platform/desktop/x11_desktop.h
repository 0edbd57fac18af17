#pragma once
// A connection to the X11 desktop named by $DISPLAY, with the window-manager
// (EWMH, ICCCM) and XTest requests the platform uses. Used inside platform only.

#include <sys/types.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class X11Desktop {
 public:
  // nullptr when there is no display to talk to.
  static std::unique_ptr<X11Desktop> Connect();
  ~X11Desktop();
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  // True once the connection has broken (the server went away); every request
  // then fails.
  bool HasFailed() const;
  // True when an EWMH window manager runs; without one, activation falls back to
  // raising and focusing, and nothing can be iconified.
  bool HasWindowManager();
  // The managed client windows, or the mapped children of the root without a
  // window manager.
  std::vector<xcb_window_t> TopLevelWindows();
  // _NET_WM_NAME, else WM_NAME, as the bytes the window gives.
  std::string Title(xcb_window_t window);
  std::optional<pid_t> ProcessOf(xcb_window_t window);
  std::optional<xcb_window_t> FindByTitle(const std::string& exactTitle);
  xcb_window_t ActiveWindow();

  void RequestActivation(xcb_window_t window);
  void RequestIconic(xcb_window_t window);
  // A key press and release through XTest, to whichever window has the focus;
  // false when the keyboard has no key for the key symbol.
  bool PressAndRelease(xcb_keysym_t keysym) { return PressAndRelease({keysym}); }
  // Presses the keys in order (Alt, then a letter) and releases them in reverse.
  bool PressAndRelease(std::initializer_list<xcb_keysym_t> keysyms);
  // Returns once the server has handled every request sent so far.
  void Sync();

 private:
  X11Desktop(xcb_connection_t* connection, int screen);
  std::optional<xcb_keycode_t> KeycodeOf(xcb_keysym_t keysym);

  xcb_connection_t* connection_;
  int screenNumber_;
  xcb_window_t root_;
  xcb_ewmh_connection_t ewmh_{};
  bool ewmhReady_ = false;
};

}  // namespace platform
