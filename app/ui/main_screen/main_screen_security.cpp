// The security commands of the Options menu: the security dialog and the
// password definition, which is offered only while protection is on, as in the
// security dialog.

#include <QMenu>

#include "app/security/security_state.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/security/define_password.h"
#include "app/ui/security/frm_security.h"
#include "app/ui/security/security_captions.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {

void MainScreen::CreateSecurityItems() {
  MnuSep8 = AddSeparator(MnuOption, "MnuSep8");
  MnuSecurity = AddAction(MnuOption, "MnuSecurity");
  MnuDefinePassword = AddAction(MnuOption, "MnuDefinePassword");
  connect(MnuSecurity, &QAction::triggered, this, &MainScreen::OnSecurity);
  connect(MnuDefinePassword, &QAction::triggered, this, &MainScreen::OnDefinePassword);
  // A load (Open among them) reads the state again: the menu shows what it is now.
  connect(MnuOption, &QMenu::aboutToShow, this, &MainScreen::ShowSecurityItems);
  ShowSecurityItems();
}

// In picks the wording at the time of the call, so this must run again after a change of language.
void MainScreen::SetSecurityCaptions() {
  MnuSecurity->setText(ToQString(In(security_captions::MnuSecurity)));
  MnuDefinePassword->setText(ToQString(In(security_captions::MnuDefinePassword)));
}

void MainScreen::ShowSecurityItems() { MnuDefinePassword->setEnabled(ProtectionIsOn(state_)); }

void MainScreen::OnSecurity() {
  ShowStatus(In(security_captions::kSecurityStatus));
  FrmSecurity security(state_, dialogs_, services_.takeover, this);
  security.exec();
  ShowSecurityItems();
}

void MainScreen::OnDefinePassword() {
  DefinePassword definition(state_, dialogs_, services_.takeover, this);
  definition.exec();
}

}  // namespace kavelto
