/*
 * Lets the user edit one entry's start conditions as a delay and two optional waits. The
 * constructor builds and connects the controls, then Show copies the given conditions into them.
 * Nothing is written back to the caller's object: after the dialog closes, the caller reads the
 * result from Conditions. A checkbox stands for whether a wait is present, and the box beside it
 * for its length.
 */
#include "app/ui/conditions/frm_conditions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "app/ui/conditions/conditions_captions.h"
#include "app/ui/widgets/dialog_frame.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {
namespace {

namespace captions = conditions_captions;

// A wait that is switched on starts with these many seconds at most.
constexpr int kTrayTimeOut = 30;
constexpr int kNetworkTimeOut = 60;

// The upper limit is common to the boxes, while least differs: the delay may be 0, but a wait that
// is switched on lasts at least 1 second. QSpinBox brings a value outside the range to the nearest
// limit.
QSpinBox* SecondsBox(QWidget* parent, const char* name, QRect twips, int least) {
  auto* box = PlaceControl(new QSpinBox(parent), name, twips);
  box->setRange(least, EntryConditions::kMaxSeconds);
  box->setAlignment(Qt::AlignRight);
  return box;
}

}  // namespace

FrmConditions::FrmConditions(const EntryConditions& conditions, Language language, QWidget* parent)
    : QDialog(parent) {
  setObjectName("FrmConditions");
  SetFixedDialogFrame(*this, 7200, 2160);
  LblDelay = PlaceControl(new QLabel(this), "LblDelay", {120, 165, 5175, 255});
  DelaySeconds = SecondsBox(this, "DelaySeconds", {5400, 120, 1455, 345}, 0);
  WaitForTray = PlaceControl(new QCheckBox(this), "WaitForTray", {120, 585, 5175, 375});
  TrayTimeOut = SecondsBox(this, "TrayTimeOut", {5400, 600, 1455, 345}, 1);
  WaitForNetwork = PlaceControl(new QCheckBox(this), "WaitForNetwork", {120, 1065, 5175, 375});
  NetworkTimeOut = SecondsBox(this, "NetworkTimeOut", {5400, 1080, 1455, 345}, 1);
  BtnOk = PlaceControl(new QPushButton(this), "BtnOk", {2040, 1620, 1455, 375});
  BtnCancel = PlaceControl(new QPushButton(this), "BtnCancel", {3720, 1620, 1455, 375});
  // A label cannot take the focus, so the Alt key in its caption moves to the delay box through
  // this link.
  LblDelay->setBuddy(DelaySeconds);
  BtnOk->setDefault(true);
  // Keeps each seconds box usable just while its wait is ticked; the number stays in the box when
  // the wait is switched off.
  connect(WaitForTray, &QCheckBox::toggled, TrayTimeOut, &QWidget::setEnabled);
  connect(WaitForNetwork, &QCheckBox::toggled, NetworkTimeOut, &QWidget::setEnabled);
  // Both buttons just end the dialog with a result; telling OK from Cancel is up to the caller.
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetCaptions(language);
  Show(conditions);
  CentreOnScreen(*this);
  DelaySeconds->setFocus();
}

void FrmConditions::SetCaptions(Language language) {
  setWindowTitle(ToQString(captions::kTitle.In(language)));
  LblDelay->setText(ToQString(captions::LblDelay.In(language)));
  WaitForTray->setText(ToQString(captions::WaitForTray.In(language)));
  WaitForNetwork->setText(ToQString(captions::WaitForNetwork.In(language)));
  BtnOk->setText(ToQString(captions::BtnOk.In(language)));
  BtnCancel->setText(ToQString(captions::BtnCancel.In(language)));
}

// An absent wait still gets a number in its box: without trayTimeOut the tray box is unticked and
// shows a disabled 30, ready if the user ticks it.
void FrmConditions::Show(const EntryConditions& conditions) {
  DelaySeconds->setValue(conditions.delaySeconds);
  WaitForTray->setChecked(conditions.trayTimeOut.has_value());
  TrayTimeOut->setValue(conditions.trayTimeOut.value_or(kTrayTimeOut));
  // Set directly because toggled fires on a change alone: a new checkbox that stays unticked sends
  // no signal, and its seconds box would remain enabled.
  TrayTimeOut->setEnabled(WaitForTray->isChecked());
  WaitForNetwork->setChecked(conditions.networkTimeOut.has_value());
  NetworkTimeOut->setValue(conditions.networkTimeOut.value_or(kNetworkTimeOut));
  NetworkTimeOut->setEnabled(WaitForNetwork->isChecked());
}

// The checkbox decides, not the number: with the network wait unticked and 60 in its box,
// networkTimeOut is not set from the box.
EntryConditions FrmConditions::Conditions() const {
  EntryConditions conditions;
  conditions.delaySeconds = DelaySeconds->value();
  if (WaitForTray->isChecked()) conditions.trayTimeOut = TrayTimeOut->value();
  if (WaitForNetwork->isChecked()) conditions.networkTimeOut = NetworkTimeOut->value();
  return conditions;
}

}  // namespace kavelto
