#pragma once
// DefinePassword: the current password (when there is one), the new one and its
// confirmation. Leaving the current-password field with a wrong text closes the
// dialog; a confirmation that differs keeps it open; OK saves the password.

#include <QDialog>

#include "app/common/dialogs.h"
#include "app/security/shell_takeover.h"
#include "app/startlist/program_state.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavelto {

class DefinePassword : public QDialog {
  Q_OBJECT

 public:
  DefinePassword(ProgramState& state, Dialogs& dialogs, ShellTakeover& takeover, QWidget* parent = nullptr);
  ~DefinePassword() override;

  QLineEdit* OldPassword;
  QLineEdit* Password1;
  QLineEdit* Password2;
  QPushButton* Command1;
  QPushButton* Command2;
  QLabel* Label4;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QFrame* Line1;
  QLabel* Picture1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether the current password was given; when not, the user is told and the
  // dialog closes.
  bool CheckCurrentPassword();
  void OnOk();
  void Close(DialogCode code);

  ProgramState& state_;
  Dialogs& dialogs_;
  ShellTakeover& takeover_;
  bool closed_ = false;
};

}  // namespace kavelto
