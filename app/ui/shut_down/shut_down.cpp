#include "app/ui/shut_down/shut_down.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/startlist/save_before_leaving.h"
#include "app/ui/shut_down/shut_down_captions.h"
#include "app/ui/widgets/dialog_frame.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {

ShutDown::ShutDown(ProgramState& state, Dialogs& dialogs, SessionEnd& session, QWidget* parent)
    : QDialog(parent), state_(state), dialogs_(dialogs), session_(session) {
  namespace captions = shut_down_captions;
  const Language language = state_.language;
  setObjectName("ShutDown");
  setWindowTitle(ToQString(captions::kTitle.In(language)));

  // One parent makes the three options one group: at most one is selected, and
  // none is when the dialog opens.
  ExitWindows = PlaceControl(new QRadioButton(ToQString(captions::ExitWindows.In(language)), this),
                             "ExitWindows", {240, 180, 2640, 330});
  RestartWindows = PlaceControl(new QRadioButton(ToQString(captions::RestartWindows.In(language)), this),
                                "RestartWindows", {240, 570, 2640, 330});
  RestartComputer = PlaceControl(new QRadioButton(ToQString(captions::RestartComputer.In(language)), this),
                                 "RestartComputer", {240, 960, 2640, 330});
  BtnOk = PlaceControl(new QPushButton(ToQString(captions::BtnOk.In(language)), this), "BtnOk",
                       {3120, 180, 1200, 390});
  BtnCancel = PlaceControl(new QPushButton(ToQString(captions::BtnCancel.In(language)), this), "BtnCancel",
                           {3120, 660, 1200, 390});
  Line1 = PlaceControl(new QFrame(this), "Line1", {0, 1440, 4560, 30});
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Sunken);
  Statut = PlaceControl(new QLabel(ToQString(captions::Statut.In(language)), this), "Statut",
                        {60, 1560, 4440, 330});
  Statut->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The frame the security windows have: fixed, no control box, centred.
  SetFixedDialogFrameWithoutMenu(*this, 4560, 1980);

  BtnCancel->setDefault(true);
  setTabOrder(ExitWindows, RestartWindows);
  setTabOrder(RestartWindows, RestartComputer);
  setTabOrder(RestartComputer, BtnOk);
  setTabOrder(BtnOk, BtnCancel);
  connect(BtnOk, &QPushButton::clicked, this, &ShutDown::OnOk);
  connect(BtnCancel, &QPushButton::clicked, this, &ShutDown::reject);
}

void ShutDown::OnOk() {
  // After a failed save the dialog stays: leaving would lose the changes.
  if (!SaveBeforeLeaving(state_, dialogs_)) return;
  if (ExitWindows->isChecked())
    Leave(0);
  else if (RestartWindows->isChecked())
    Leave(EW_RESTARTWINDOWS);
  else if (RestartComputer->isChecked())
    Leave(EW_REBOOTSYSTEM);
}

// The dialog is served while the session's programs answer: the status line
// says what the request waits for, and Ok rests until it has come back.
void ShutDown::Leave(std::uint32_t returnCode) {
  const QString caption = Statut->text();
  BtnOk->setEnabled(false);
  session_.LeaveWindows(returnCode, [this](std::string_view text) { Statut->setText(ToQString(text)); });
  BtnOk->setEnabled(true);
  Statut->setText(caption);
}

}  // namespace kavelto
