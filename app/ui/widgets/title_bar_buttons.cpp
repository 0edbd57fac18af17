#include "app/ui/widgets/title_bar_buttons.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace kavelto {
namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t AtomNamed(xcb_connection_t* connection, std::string_view name) {
  const ReplyOf<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

ReplyOf<xcb_get_property_reply_t> PropertyOf(xcb_connection_t* connection, xcb_window_t window,
                                             std::string_view name, xcb_atom_t type) {
  return ReplyOf<xcb_get_property_reply_t>(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, AtomNamed(connection, name), type, 0, 256),
      nullptr));
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  const ReplyOf<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  return geometry ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The window manager names itself on the window that root's
// _NET_SUPPORTING_WM_CHECK points at.
bool ManagedByOpenbox(xcb_connection_t* connection, xcb_window_t window) {
  const auto check =
      PropertyOf(connection, RootOf(connection, window), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
  if (!check || check->format != 32 || xcb_get_property_value_length(check.get()) != 4) return false;
  const auto checkWindow = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
  const auto name = PropertyOf(connection, checkWindow, "_NET_WM_NAME", AtomNamed(connection, "UTF8_STRING"));
  if (!name || name->format != 8) return false;
  const std::string_view text(static_cast<const char*>(xcb_get_property_value(name.get())),
                              xcb_get_property_value_length(name.get()));
  return text == "Openbox";
}

void TypeAsMenuThenDialog(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_atom_t types[] = {AtomNamed(connection, "_NET_WM_WINDOW_TYPE_MENU"),
                              AtomNamed(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, AtomNamed(connection, "_NET_WM_WINDOW_TYPE"),
                      XCB_ATOM_ATOM, 32, 2, types);
}

// The window manager reads the type when the window is mapped. Qt sends the
// show event after it has created the native window and set its own type, and
// before it maps it.
class TypeBeforeMapping : public QObject {
 public:
  explicit TypeBeforeMapping(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || event->type() != QEvent::Show) return false;
    // Taskbars leave menus out: a window keeps its dialog type unless a shown
    // window owns it, whose entry stands for both.
    const QWidget* owner = window_.parentWidget();
    if (!owner || !owner->isVisible()) return false;
    // Other platforms (offscreen, Wayland) have no window to type.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    const auto window = static_cast<xcb_window_t>(window_.winId());
    if (ManagedByOpenbox(connection, window)) TypeAsMenuThenDialog(connection, window);
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void LeaveOutMinimizeAndMaximize(QWidget& window) { new TypeBeforeMapping(window); }

}  // namespace kavelto
