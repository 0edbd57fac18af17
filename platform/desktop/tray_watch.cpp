#include "platform/desktop/tray_watch.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/desktop/bus_name_watch.h"

namespace platform {

// The owner of the tray's selection, told by XFixes of every change.
class TrayWatch::X11Tray {
 public:
  // nullptr without a display, or one without XFixes. In a Wayland session
  // the display is Xwayland's, which a connection could start for nothing:
  // the trays there are StatusNotifierWatchers.
  static std::unique_ptr<X11Tray> Connect() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!display || !*display || (wayland && *wayland)) return nullptr;
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display, &screen);
    auto tray = std::unique_ptr<X11Tray>(new X11Tray(connection));
    if (xcb_connection_has_error(connection) || !tray->Watch(screen)) return nullptr;
    return tray;
  }
  ~X11Tray() { xcb_disconnect(connection_); }

  bool Present() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      if ((event->response_type & 0x7f) == xfixesEvent_ + XCB_XFIXES_SELECTION_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
        if (notify->selection == selection_)
          owned_ = notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER &&
                   notify->owner != XCB_WINDOW_NONE;
      }
      std::free(event);
    }
    // A display that went away has no tray.
    return owned_ && !xcb_connection_has_error(connection_);
  }
  int Descriptor() const { return xcb_get_file_descriptor(connection_); }

 private:
  explicit X11Tray(xcb_connection_t* connection) : connection_(connection) {}

  // Asks for the selection's changes first, then for its owner, so that no
  // change falls between the two.
  bool Watch(int screen) {
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection_, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present) return false;
    xfixesEvent_ = xfixes->first_event;
    // The server speaks XFixes to a client only once it has said which version it knows.
    std::free(
        xcb_xfixes_query_version_reply(connection_, xcb_xfixes_query_version(connection_, 5, 0), nullptr));
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
        nullptr);
    if (!atom) return false;
    selection_ = atom->atom;
    std::free(atom);
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screen && roots.rem > 0; ++i) xcb_screen_next(&roots);
    if (roots.rem == 0) return false;
    xcb_xfixes_select_selection_input(connection_, roots.data->root, selection_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection_), nullptr);
    if (!owner) return false;
    owned_ = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return true;
  }

  xcb_connection_t* connection_;
  std::uint8_t xfixesEvent_ = 0;
  xcb_atom_t selection_ = XCB_ATOM_NONE;
  bool owned_ = false;
};

// The StatusNotifierWatcher's name on the session bus.
class TrayWatch::NotifierWatcher {
 public:
  NotifierWatcher() : name_(SessionBus(), "org.kde.StatusNotifierWatcher") {}
  bool Present() { return name_.Owned(); }
  int Descriptor() const { return name_.Descriptor(); }

 private:
  BusNameWatch name_;
};

TrayWatch::TrayWatch() : x11_(X11Tray::Connect()), notifierWatcher_(std::make_unique<NotifierWatcher>()) {}

TrayWatch::~TrayWatch() = default;

bool TrayWatch::Present() {
  // Both are asked, so that each takes in what it was told.
  const bool onX11 = x11_ && x11_->Present();
  return notifierWatcher_->Present() || onX11;
}

std::vector<int> TrayWatch::Descriptors() const {
  std::vector<int> descriptors;
  if (x11_) descriptors.push_back(x11_->Descriptor());
  if (const int bus = notifierWatcher_->Descriptor(); bus >= 0) descriptors.push_back(bus);
  return descriptors;
}

}  // namespace platform
