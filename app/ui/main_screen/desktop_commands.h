#pragma once
// The main window's commands for the desktop session: the Options item that
// starts Kavelto with the session, and the List item that takes over the
// desktop's own start-up entries.

#include "app/common/dialogs.h"
#include "app/startlist/program_state.h"
#include "app/ui/main_screen/list_display.h"
#include "app/ui/main_screen/main_menus.h"

namespace kavelto {

class DesktopCommands {
 public:
  // Connects the items; the import dialog opens over window.
  DesktopCommands(ProgramState& state, Dialogs& dialogs, const MainMenus& menus, ListDisplay& display,
                  QWidget& window);

 private:
  void StartWithSession(bool checked);
  void ImportDesktopEntries();

  ProgramState& state_;
  Dialogs& dialogs_;
  const MainMenus& menus_;
  ListDisplay& display_;
  QWidget& window_;
};

}  // namespace kavelto
