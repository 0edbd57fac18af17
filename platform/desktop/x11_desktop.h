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
  [[nodiscard]] bool HasFailed() const;
  // True when an EWMH window manager runs; without one, activation falls back to
  // raising and focusing, and nothing can be iconified.
  [[nodiscard]] bool HasWindowManager();
  // The managed client windows, or the mapped children of the root without a
  // window manager.
  std::vector<xcb_window_t> TopLevelWindows();
  // _NET_WM_NAME, else WM_NAME, as the bytes the window gives.
  std::string Title(xcb_window_t window);
  // The titles of windows, in their order, asked for all at once.
  std::vector<std::string> Titles(const std::vector<xcb_window_t>& windows);
  std::optional<pid_t> ProcessOf(xcb_window_t window);
  std::optional<xcb_window_t> FindByTitle(const std::string& exactTitle);
  xcb_window_t ActiveWindow();

  void RequestActivation(xcb_window_t window);
  // Finds the first top-level window titled exactTitle and asks for its
  // activation unless it is already the active window on top of the others;
  // false when there is none. Once a window was found in front, a call for the
  // same title asks nothing of the server until the desktop reports a change (of
  // the root's properties, the window's own, or its destruction); otherwise one
  // round trip while the list of windows stays as the last call found it, two
  // when it changed.
  [[nodiscard]] bool ActivateByTitle(const std::string& exactTitle);
  void RequestIconic(xcb_window_t window);
  // A key press and release through XTest, to whichever window has the focus;
  // false when the keyboard has no key for the key symbol.
  [[nodiscard]] bool PressAndRelease(xcb_keysym_t keysym) { return PressAndRelease({keysym}); }
  // Presses the keys in order (Alt, then a letter) and releases them in reverse.
  [[nodiscard]] bool PressAndRelease(std::initializer_list<xcb_keysym_t> keysyms);
  // Returns once the server has handled every request sent so far.
  void Sync();

 private:
  struct TopLevelList {
    bool managed = false;  // by an EWMH window manager
    std::vector<xcb_window_t> windows;
    xcb_window_t active = XCB_WINDOW_NONE;
    xcb_window_t topmost = XCB_WINDOW_NONE;
  };

  struct TitleCookies {
    std::vector<xcb_get_property_cookie_t> names;
    std::vector<xcb_get_property_cookie_t> legacyNames;
  };

  X11Desktop(xcb_connection_t* connection, int screen);
  TopLevelList ListTopLevelWindows();
  TitleCookies AskTitles(const std::vector<xcb_window_t>& windows);
  std::vector<std::string> ReadTitles(const TitleCookies& cookies);
  void DiscardTitles(const TitleCookies& cookies);
  [[nodiscard]] bool DesktopChanged();
  void Watch(xcb_window_t window, std::uint32_t events);
  std::vector<xcb_window_t> MappedChildrenOfRoot();
  static std::optional<xcb_window_t> FirstTitled(const std::vector<xcb_window_t>& windows,
                                                 const std::vector<std::string>& titles,
                                                 const std::string& exactTitle);
  void RequestActivation(xcb_window_t window, bool managed);
  std::optional<xcb_keycode_t> KeycodeOf(xcb_keysym_t keysym);

  xcb_connection_t* connection_;
  int screenNumber_;
  xcb_window_t root_;
  xcb_ewmh_connection_t ewmh_{};
  bool ewmhReady_ = false;
  // What ActivateByTitle listed last time, and the window it found in front,
  // with its title, while nothing changed.
  std::vector<xcb_window_t> lastListed_;
  bool watchingRoot_ = false;
  std::optional<std::pair<std::string, xcb_window_t>> inFront_;
};

}  // namespace platform
