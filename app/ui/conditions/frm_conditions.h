#pragma once
// The dialog of an entry's start conditions, opened from the add and edit
// dialogs: the delay after the previous start, and whether the entry waits for
// the system tray and for the network, each with its longest wait. OK keeps
// what it shows; Cancel and Escape keep the conditions it was opened with.

#include <QDialog>

#include "app/common/language.h"
#include "app/startlist/entry_conditions.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kavelto {

class FrmConditions : public QDialog {
  Q_OBJECT

 public:
  FrmConditions(const EntryConditions& conditions, Language language, QWidget* parent = nullptr);

  // What the controls say now.
  EntryConditions Conditions() const;

  QLabel* LblDelay;
  QSpinBox* DelaySeconds;
  QCheckBox* WaitForTray;
  QSpinBox* TrayTimeOut;
  QCheckBox* WaitForNetwork;
  QSpinBox* NetworkTimeOut;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  void SetCaptions(Language language);
  void Show(const EntryConditions& conditions);
};

}  // namespace kavelto
