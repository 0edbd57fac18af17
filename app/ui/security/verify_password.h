#pragma once
// VerifyPassword: the prompt at start-up. It closes after a right password, and
// unpassed when giving up ends only the program; Escape and close requests do
// nothing.

#include <QDialog>

#include "app/common/dialogs.h"
#include "app/security/password_prompt.h"
#include "app/session/session_end.h"
#include "app/startlist/program_state.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavelto {

class VerifyPassword : public QDialog {
  Q_OBJECT

 public:
  VerifyPassword(const ProgramState& state, Dialogs& dialogs, SessionEnd& session, QWidget* parent = nullptr);
  ~VerifyPassword() override;

  // Whether a right password closed the prompt.
  bool Passed() const { return passed_; }

  QLabel* Label1;
  QLineEdit* Text1;
  QPushButton* Command1;
  QFrame* Line1;
  QFrame* Line2;
  QLabel* Picture1;

 public slots:
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnOk();

  PasswordPrompt prompt_;
  bool passed_ = false;
};

}  // namespace kavelto
