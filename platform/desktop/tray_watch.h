#pragma once
// Whether the desktop's system tray is there, and what to wait on for it to
// come: the X11 tray's selection (_NET_SYSTEM_TRAY_S<screen>) has an owner, or
// the session bus has a StatusNotifierWatcher. Watched, not polled: XFixes
// reports each change of the selection's owner, and the bus each change of the
// watcher name's.

#include <memory>
#include <vector>

namespace platform {

class TrayWatch {
 public:
  // Watches the display of $DISPLAY (outside a Wayland session) and the
  // session bus, each where it is there.
  TrayWatch();
  ~TrayWatch();
  TrayWatch(const TrayWatch&) = delete;
  TrayWatch& operator=(const TrayWatch&) = delete;

  // Takes in what the display and the bus reported meanwhile, without
  // blocking; true when either has a tray.
  bool Present();
  // Readable when Present may have changed; wait on them after Present.
  std::vector<int> Descriptors() const;

 private:
  class X11Tray;
  class NotifierWatcher;
  std::unique_ptr<X11Tray> x11_;
  std::unique_ptr<NotifierWatcher> notifierWatcher_;
};

}  // namespace platform
