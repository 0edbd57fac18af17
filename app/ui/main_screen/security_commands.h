#pragma once
// The security commands of the Options menu: the security dialog and the
// password definition, which is offered only while protection is on, as in the
// security dialog.

#include "app/common/dialogs.h"
#include "app/security/shell_takeover.h"
#include "app/startlist/program_state.h"
#include "app/ui/main_screen/main_controls.h"
#include "app/ui/main_screen/main_menus.h"

namespace kavelto {

class SecurityCommands {
 public:
  // Connects the items; the dialogs open over window.
  SecurityCommands(ProgramState& state, Dialogs& dialogs, ShellTakeover& takeover, const MainMenus& menus,
                   const MainControls& controls, QWidget& window);

 private:
  void ShowItems();
  void OpenSecurity();
  void OpenDefinePassword();

  ProgramState& state_;
  Dialogs& dialogs_;
  ShellTakeover& takeover_;
  const MainMenus& menus_;
  const MainControls& controls_;
  QWidget& window_;
};

}  // namespace kavelto
