#pragma once
// The start conditions of autostart entries that the desktops' own session
// starters evaluate: GNOME's AutostartCondition and KDE's
// X-KDE-autostart-condition.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class StartCondition { Holds, Fails, Unknown };

// AutostartCondition: "if-exists FILE" and "unless-exists FILE" (FILE in the
// user's configuration folder unless absolute), "GNOME3 if-session NAME" and
// "GNOME3 unless-session NAME" (NAME among the current desktops, in any letter
// case). Holds when empty; Unknown for what needs the desktop's settings store
// (GSettings) or is not understood.
StartCondition GnomeStartCondition(std::string_view condition, const std::vector<std::string>& desktops);

// X-KDE-autostart-condition "rcfile:group:key:default": the boolean key of that
// group in the configuration file rcfile (the user's folder first, then the
// system's), default when it is not there. Holds when empty; Unknown when
// malformed.
StartCondition KdeStartCondition(std::string_view condition);

}  // namespace platform
