// The security commands of the Options menu: the security dialog and the
// password definition.

#include <QMenu>

#include "app/ui/main_screen/main_screen.h"
#include "app/ui/security/define_password.h"
#include "app/ui/security/frm_security.h"
#include "app/ui/security/security_captions.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {

// Called at the end of CreateOptionsMenu, as it needs MnuOption; the items have no caption until
// SetSecurityCaptions runs.
void MainScreen::CreateSecurityItems() {
  MnuSep8 = AddSeparator(MnuOption, "MnuSep8");
  MnuSecurity = AddAction(MnuOption, "MnuSecurity");
  MnuDefinePassword = AddAction(MnuOption, "MnuDefinePassword");
  connect(MnuSecurity, &QAction::triggered, this, &MainScreen::OnSecurity);
  connect(MnuDefinePassword, &QAction::triggered, this, &MainScreen::OnDefinePassword);
}

// In picks the wording at the time of the call, so this must run again after a change of language.
void MainScreen::SetSecurityCaptions() {
  MnuSecurity->setText(ToQString(In(security_captions::MnuSecurity)));
  MnuDefinePassword->setText(ToQString(In(security_captions::MnuDefinePassword)));
}

void MainScreen::OnSecurity() {
  // Written first, because exec does not return until the dialog is closed.
  ShowStatus(In(security_captions::kSecurityStatus));
  FrmSecurity security(state_, dialogs_, takeover_, this);
  security.exec();
}

void MainScreen::OnDefinePassword() {
  DefinePassword definition(state_, dialogs_, takeover_, this);
  // The dialog can live on the stack because exec blocks until it is closed.
  definition.exec();
}

}  // namespace kavelto
