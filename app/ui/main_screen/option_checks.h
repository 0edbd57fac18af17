#pragma once
// The Options menu's check marks as the settings say.

#include "app/startlist/settings.h"
#include "app/ui/main_screen/main_menus.h"

namespace kavelto {

// The confirmations, the Program Manager and save-on-exit items, the time-out
// and the desktop session's items.
void ShowOptionChecks(const MainMenus& menus, const Settings& settings);
// The desktop session's items. The autostart folder may change behind the
// program's back: the mark shows what it says now.
void ShowDesktopChecks(const MainMenus& menus, const Settings& settings);

}  // namespace kavelto
