#pragma once
// Whether the program's windows are X11 windows (Qt's xcb platform), which the
// platform's X11 services can activate. Under Wayland they are not, even where
// an X server (Xwayland) could be started.

#include <QGuiApplication>

namespace kavelto {

inline bool OwnWindowIsOnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace kavelto
