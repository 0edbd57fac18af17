#include "app/ui/main_screen/option_checks.h"

#include <QAction>

#include "app/startlist/session_autostart.h"

namespace kavelto {

void ShowOptionChecks(const MainMenus& menus, const Settings& settings) {
  menus.MnuConfirmDelete->setChecked(settings.ConfirmDelete == 1);
  menus.MnuConfirmExit->setChecked(settings.ConfirmExit == 1);
  menus.MnuConfirmMove->setChecked(settings.ConfirmMove == 1);
  menus.MnuProgMan->setChecked(settings.RestoreProgramManager == 1);
  menus.MnuSaveOnExit->setChecked(settings.AutoSaveOnExit == 1);
  ShowDesktopChecks(menus, settings);
  switch (settings.AutoTimeOut) {
    case 30:
      menus.Mnu30Secs->setChecked(true);
      break;
    case 10:
      menus.Mnu10Secs->setChecked(true);
      break;
    default:
      menus.MnuFiveSecs->setChecked(true);
      break;
  }
}

void ShowDesktopChecks(const MainMenus& menus, const Settings& settings) {
  menus.MnuSessionStart->setChecked(StartsWithDesktopSession());
  menus.MnuSkipRunning->setChecked(IsOn(settings.SkipRunningPrograms));
}

}  // namespace kavelto
