#pragma once
// FrmSecurity: protection on or off, and the way to the password definition.
// Ok applies a changed choice; Close (or Escape) changes nothing.

#include <QDialog>

#include "app/common/dialogs.h"
#include "app/security/shell_takeover.h"
#include "app/startlist/program_state.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kavelto {

class FrmSecurity : public QDialog {
  Q_OBJECT

 public:
  FrmSecurity(ProgramState& state, Dialogs& dialogs, ShellTakeover& takeover, QWidget* parent = nullptr);

  QGroupBox* OptSecurity;
  QRadioButton* OptionOn;
  QRadioButton* OptionOff;
  QPushButton* CmdDefine;
  QPushButton* CmdOk;
  QPushButton* Command3;
  QLabel* Picture1;

 private:
  void OnDefine();
  void OnOk();

  ProgramState& state_;
  Dialogs& dialogs_;
  ShellTakeover& takeover_;
};

}  // namespace kavelto
