#include "app/ui/security/frm_security.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/security/security_choice.h"
#include "app/security/security_state.h"
#include "app/ui/security/define_password.h"
#include "app/ui/security/security_captions.h"
#include "app/ui/security/security_widgets.h"
#include "app/ui/widgets/dialog_frame.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {

FrmSecurity::FrmSecurity(ProgramState& state, Dialogs& dialogs, ShellTakeover& takeover, QWidget* parent)
    : QDialog(parent), state_(state), dialogs_(dialogs), takeover_(takeover) {
  using namespace security_captions;
  const Language language = state_.language;
  setObjectName("FrmSecurity");
  setWindowTitle(ToQString(kSecurityTitle.In(language)));

  Picture1 = PlaceControl(new QLabel(this), "Picture1", {240, 360, 480, 480});
  Picture1->setPixmap(PadlockPicture());
  OptSecurity = PlaceControl(new QGroupBox(ToQString(security_captions::OptSecurity.In(language)), this),
                             "OptSecurity", {960, 120, 1920, 1320});
  OptionOn = PlaceControl(new QRadioButton(ToQString(security_captions::OptionOn.In(language)), OptSecurity),
                          "OptionOn", {240, 360, 1560, 360});
  OptionOff =
      PlaceControl(new QRadioButton(ToQString(security_captions::OptionOff.In(language)), OptSecurity),
                   "OptionOff", {240, 840, 1560, 360});
  CmdDefine = PlaceControl(new QPushButton(ToQString(security_captions::CmdDefine.In(language)), this),
                           "CmdDefine", {3120, 180, 1320, 390});
  CmdOk = PlaceControl(new QPushButton(ToQString(security_captions::CmdOk.In(language)), this), "CmdOk",
                       {3120, 660, 1320, 390});
  Command3 = PlaceControl(new QPushButton(ToQString(security_captions::Command3.In(language)), this),
                          "Command3", {3120, 1140, 1320, 390});
  SetFixedDialogFrameWithoutMenu(*this, 4680, 1680);

  const bool enabled = ProtectionIsOn(state_);
  (enabled ? OptionOn : OptionOff)->setChecked(true);
  CmdDefine->setEnabled(enabled);
  connect(OptionOn, &QRadioButton::toggled, CmdDefine, &QPushButton::setEnabled);
  connect(CmdDefine, &QPushButton::clicked, this, &FrmSecurity::OnDefine);
  connect(CmdOk, &QPushButton::clicked, this, &FrmSecurity::OnOk);
  // Escape and the window manager's close reject the dialog, as Close does.
  connect(Command3, &QPushButton::clicked, this, &FrmSecurity::reject);
}

void FrmSecurity::OnDefine() {
  // Lives on the stack: exec() returns once the definition is closed, and the destructor then
  // clears its fields.
  DefinePassword definition(state_, dialogs_, takeover_, this);
  definition.exec();
}

void FrmSecurity::OnOk() {
  // Called for an unchanged choice too; the dialog itself does not compare.
  ApplySecurityChoice(state_, takeover_, OptionOn->isChecked() ? Protection::On : Protection::Off);
  accept();
}

}  // namespace kavelto
