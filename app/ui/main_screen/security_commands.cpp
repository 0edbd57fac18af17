#include "app/ui/main_screen/security_commands.h"

#include <QMenu>

#include "app/security/security_state.h"
#include "app/ui/security/define_password.h"
#include "app/ui/security/frm_security.h"
#include "app/ui/security/security_captions.h"
#include "app/ui/widgets/qt_text.h"
#include "app/ui/widgets/status_panel.h"

namespace kavelto {

SecurityCommands::SecurityCommands(ProgramState& state, Dialogs& dialogs, ShellTakeover& takeover,
                                   const MainMenus& menus, const MainControls& controls, QWidget& window)
    : state_(state),
      dialogs_(dialogs),
      takeover_(takeover),
      menus_(menus),
      controls_(controls),
      window_(window) {
  QObject::connect(menus.MnuSecurity, &QAction::triggered, &window, [this] { OpenSecurity(); });
  QObject::connect(menus.MnuDefinePassword, &QAction::triggered, &window, [this] { OpenDefinePassword(); });
  // A load (Open among them) reads the state again: the menu shows what it is now.
  QObject::connect(menus.MnuOption, &QMenu::aboutToShow, &window, [this] { ShowItems(); });
  ShowItems();
}

void SecurityCommands::ShowItems() { menus_.MnuDefinePassword->setEnabled(ProtectionIsOn(state_)); }

void SecurityCommands::OpenSecurity() {
  controls_.StatusLine->setText(ToQString(security_captions::kSecurityStatus.In(state_.language)));
  FrmSecurity security(state_, dialogs_, takeover_, &window_);
  security.exec();
  ShowItems();
}

void SecurityCommands::OpenDefinePassword() {
  DefinePassword definition(state_, dialogs_, takeover_, &window_);
  definition.exec();
}

}  // namespace kavelto
