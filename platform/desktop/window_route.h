#pragma once
// The route by which the window state of a started program is set: the X11
// window manager, KWin's scripting on the session bus, a Wayland compositor's
// foreign-toplevel list, sway's IPC, or none (the program keeps the window
// state it chooses). One route serves a whole run.

#include <optional>
#include <string_view>

namespace platform {

enum class WindowRoute { X11, KWin, ForeignToplevel, Sway, None };

// The route this session offers, found at the first call and kept: on Wayland
// (WAYLAND_DISPLAY) sway's IPC where SWAYSOCK answers, KWin where it owns its
// name on the session bus, else the compositor's foreign-toplevel list where it
// offers one; X11 where only DISPLAY is set. Programs under Xwayland are among
// the windows of each Wayland route.
WindowRoute SessionWindowRoute();

// The same search, made afresh from the environment. For the tests.
WindowRoute FindWindowRoute();

// The route's name, as the iconify helper takes it on its command line.
std::string_view NameOf(WindowRoute route);
std::optional<WindowRoute> WindowRouteNamed(std::string_view name);

}  // namespace platform
