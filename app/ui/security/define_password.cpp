#include "app/ui/security/define_password.h"

#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/security/password_definition.h"
#include "app/ui/security/security_captions.h"
#include "app/ui/security/security_widgets.h"
#include "app/ui/widgets/dialog_frame.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {
namespace {

// Counted in QString's UTF-16 units, not bytes: 20 letters "é" fit in the field and become 40
// bytes of UTF-8.
constexpr int kPasswordLength = 20;

QLabel* Caption(QWidget* parent, const char* name, const Text& text, Language language, QRect twips) {
  auto* label = PlaceControl(new QLabel(parent), name, twips);
  label->setText(ShownLines(text.In(language)));
  return label;
}

QLineEdit* Field(QWidget* parent, const char* name, QRect twips) {
  auto* field = PlaceControl(new QLineEdit(parent), name, twips);
  MakePasswordField(*field, kPasswordLength);
  return field;
}

}  // namespace

DefinePassword::DefinePassword(ProgramState& state, Dialogs& dialogs, ShellTakeover& takeover,
                               QWidget* parent)
    : QDialog(parent), state_(state), dialogs_(dialogs), takeover_(takeover) {
  using namespace security_captions;
  const Language language = state_.language;
  setObjectName("DefinePassword");
  setWindowTitle(ToQString(kDefineTitle.In(language)));

  // Created in tab order: the three fields, OK, Cancel.
  OldPassword = Field(this, "OldPassword", {2880, 1260, 2280, 315});
  Password1 = Field(this, "Password1", {2880, 1680, 2280, 315});
  Password2 = Field(this, "Password2", {2880, 2100, 2280, 315});
  Command1 = PlaceControl(new QPushButton(ToQString(kDefineOk.In(language)), this), "Command1",
                          {1320, 2640, 1200, 390});
  Command2 = PlaceControl(new QPushButton(ToQString(kDefineCancel.In(language)), this), "Command2",
                          {2880, 2640, 1200, 390});
  setTabOrder(OldPassword, Password1);
  setTabOrder(Password1, Password2);
  setTabOrder(Password2, Command1);
  setTabOrder(Command1, Command2);

  Picture1 = PlaceControl(new QLabel(this), "Picture1", {240, 240, 480, 480});
  Picture1->setPixmap(PadlockPicture());
  // The caption is qualified because inside the class plain Label3 means the member, which hides
  // the caption of the same name.
  Label3 = Caption(this, "Label3", security_captions::Label3, language, {960, 120, 4320, 960});
  Label3->setWordWrap(true);
  Line1 = PlaceControl(new QFrame(this), "Line1", {120, 1140, 5160, 30});
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Sunken);
  Label4 = Caption(this, "Label4", security_captions::Label4, language, {240, 1290, 2520, 255});
  Label1 = Caption(this, "Label1", security_captions::Label1, language, {240, 1710, 2520, 255});
  Label2 = Caption(this, "Label2", security_captions::Label2, language, {240, 2130, 2520, 255});
  SetFixedDialogFrameWithoutMenu(*this, 5400, 3240);

  // Without a password there is nothing to check: the new-password field gets the focus.
  OldPassword->setEnabled(!state_.settings.CurrentPassword.empty());
  (OldPassword->isEnabled() ? OldPassword : Password1)->setFocus();
  OldPassword->installEventFilter(this);
  connect(Command1, &QPushButton::clicked, this, &DefinePassword::OnOk);
  connect(Command2, &QPushButton::clicked, this, &DefinePassword::reject);
}

// The typed texts do not outlive the dialog in its fields.
DefinePassword::~DefinePassword() {
  for (QLineEdit* field : {OldPassword, Password1, Password2}) WipePasswordField(*field);
}

// The focus moving to another control of the dialog is the user leaving the
// field; the focus going to another window (a message box) is not.
bool DefinePassword::eventFilter(QObject* watched, QEvent* event) {
  if (watched == OldPassword && event->type() == QEvent::FocusOut && !closed_) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // A popup, such as the field's own context menu, borrows the focus too, so it does not count
    // as leaving. Tab or a click on another field gives a different reason and runs the check.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) CheckCurrentPassword();
  }
  return QDialog::eventFilter(watched, event);
}

bool DefinePassword::CheckCurrentPassword() {
  const SecretText typed = TypedSecret(*OldPassword);
  // A message box opened during this call takes the focus with ActiveWindowFocusReason, which
  // eventFilter skips, so the check does not start itself again.
  if (CurrentPasswordGiven(state_, dialogs_, typed.View())) return true;
  Close(Rejected);
  return false;
}

// The current password is checked again here: Enter can press OK without the
// focus ever leaving its field.
void DefinePassword::OnOk() {
  // The focus change on the way to OK may already have failed the check and closed the dialog;
  // then nothing is saved.
  if (closed_) return;
  if (OldPassword->isEnabled() && !CheckCurrentPassword()) return;
  // Both texts are named variables so that the views passed below stay valid through the call.
  const SecretText newPassword = TypedSecret(*Password1);
  const SecretText confirmation = TypedSecret(*Password2);
  if (DefineNewPassword(state_, dialogs_, takeover_, newPassword.View(), confirmation.View()) ==
      DefinitionOutcome::Saved) {
    Close(Accepted);
    return;
  }
  Password1->setFocus();
}

void DefinePassword::Close(DialogCode code) {
  // Set before hide(), because hiding takes the focus from the field, and the FocusOut that
  // follows must find the flag already true.
  closed_ = true;
  hide();
  done(code);
}

}  // namespace kavelto
