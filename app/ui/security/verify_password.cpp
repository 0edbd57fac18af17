#include "app/ui/security/verify_password.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/security/security_captions.h"
#include "app/ui/security/security_widgets.h"
#include "app/ui/widgets/dialog_frame.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {
namespace {

QFrame* Line(QWidget* parent, const char* name, QRect twips) {
  auto* line = PlaceControl(new QFrame(parent), name, twips);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

VerifyPassword::VerifyPassword(const ProgramState& state, Dialogs& dialogs, SessionEnd& session,
                               QWidget* parent)
    : QDialog(parent), prompt_(state, dialogs, session) {
  using namespace security_captions;
  const Language language = state.language;
  setObjectName("VerifyPassword");
  setWindowTitle(ToQString(kPromptTitle.In(language)));

  // Created in tab order: the field, then OK.
  Text1 = PlaceControl(new QLineEdit(this), "Text1", {960, 1080, 3600, 315});
  // The 0 skips setMaxLength, so the field keeps Qt's own default limit.
  MakePasswordField(*Text1, 0);
  Command1 = PlaceControl(new QPushButton(ToQString(kPromptOk.In(language)), this), "Command1",
                          {2160, 1740, 1200, 390});
  // Lets Enter in the field press OK.
  Command1->setDefault(true);
  setTabOrder(Text1, Command1);

  Picture1 = PlaceControl(new QLabel(this), "Picture1", {240, 240, 480, 480});
  Picture1->setPixmap(PadlockPicture());
  Label1 =
      PlaceControl(new QLabel(ShownLines(kPromptLabel.In(language)), this), "Label1", {960, 180, 4320, 720});
  Label1->setWordWrap(true);
  Line1 = Line(this, "Line1", {120, 960, 5280, 30});
  Line2 = Line(this, "Line2", {120, 1560, 5280, 30});
  SetFixedDialogFrameWithoutMenu(*this, 5520, 2400);

  Text1->setFocus();
  connect(Command1, &QPushButton::clicked, this, &VerifyPassword::OnOk);
}

VerifyPassword::~VerifyPassword() { WipePasswordField(*Text1); }

// Only the end of the session closes the prompt without a right password.
void VerifyPassword::closeEvent(QCloseEvent* event) {
  // QDialog::closeEvent is not called. A close event starts out accepted, so leaving it untouched
  // lets the window close.
  if (!passed_) event->ignore();
}

void VerifyPassword::OnOk() {
  const SecretText typed = TypedSecret(*Text1);
  const PromptOutcome outcome = prompt_.OnOk(typed.View());
  if (outcome == PromptOutcome::KeepOpen) {
    Text1->setFocus();
    return;
  }
  passed_ = outcome == PromptOutcome::Passed;
  hide();
  done(passed_ ? Accepted : Rejected);
}

}  // namespace kavelto
