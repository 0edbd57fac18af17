/*
 * Finds the way to reach the session's windows by trying the candidates in turn, the first that
 * answers winning, and turns routes into names and back through one table.
 */
#include "platform/desktop/window_route.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "platform/desktop/foreign_toplevels.h"
#include "platform/desktop/kwin_scripting.h"
#include "platform/desktop/sway_ipc.h"

namespace platform {
namespace {

constexpr std::array<std::pair<WindowRoute, std::string_view>, 5> kNames{{
    {WindowRoute::X11, "x11"},
    {WindowRoute::KWin, "kwin"},
    {WindowRoute::ForeignToplevel, "foreign-toplevel"},
    {WindowRoute::Sway, "sway"},
    {WindowRoute::None, "none"},
}};

// A variable set to an empty string counts as unset.
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

WindowRoute FindWindowRoute() {
  if (!IsSet("WAYLAND_DISPLAY")) return IsSet("DISPLAY") ? WindowRoute::X11 : WindowRoute::None;
  if (SwayConnection::Connect()) return WindowRoute::Sway;
  if (KWinScriptingRuns()) return WindowRoute::KWin;
  if (CompositorListsToplevels()) return WindowRoute::ForeignToplevel;
  return WindowRoute::None;
}

WindowRoute SessionWindowRoute() {
  // Initialised once, even when several threads call at the same time; later changes of the
  // environment do not alter it.
  static const WindowRoute route = FindWindowRoute();
  return route;
}

std::string_view NameOf(WindowRoute route) {
  for (const auto& [each, name] : kNames)
    if (each == route) return name;
  return "none";
}

std::optional<WindowRoute> WindowRouteNamed(std::string_view name) {
  // The match is exact, letter case included: "Sway" gives nullopt.
  for (const auto& [route, each] : kNames)
    if (each == name) return route;
  return std::nullopt;
}

}  // namespace platform
