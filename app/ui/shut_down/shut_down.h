#pragma once
// ShutDown: leave Windows, restart it or restart the computer. Ok saves the
// list first (it may ask), then asks the session through LeaveWindows; after a
// refusal the dialog stays open. Close, Enter (Close is the default button) and
// Escape close it and end nothing.

#include <QDialog>

#include "app/common/dialogs.h"
#include "app/session/session_end.h"
#include "app/startlist/program_state.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kavelto {

class ShutDown : public QDialog {
  Q_OBJECT

 public:
  ShutDown(ProgramState& state, Dialogs& dialogs, SessionEnd& session, QWidget* parent = nullptr);

  QRadioButton* ExitWindows;
  QRadioButton* RestartWindows;
  QRadioButton* RestartComputer;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;
  QLabel* Statut;
  QFrame* Line1;

 private:
  void OnOk();
  void Leave(std::uint32_t returnCode);

  ProgramState& state_;
  Dialogs& dialogs_;
  SessionEnd& session_;
};

}  // namespace kavelto
