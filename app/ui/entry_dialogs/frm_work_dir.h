#pragma once
// The working-directory chooser: a text field, a directory list and a drive
// list. OK checks that the directory exists, offers to create it, and writes it
// into the WorkDir field of the entry dialog that opened the chooser.

#include <QDialog>

#include "app/common/dialogs.h"
#include "app/startlist/program_state.h"
#include "app/ui/entry_dialogs/work_dir_caller.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kavelto {

class DirectoryListBox;
class DriveListBox;

class FrmWorkDir : public QDialog {
  Q_OBJECT

 public:
  // Set up in the current language and filled from the caller's WorkDir field.
  FrmWorkDir(const ProgramState& state, Dialogs& dialogs, WorkDirCaller& caller, QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* TextArea;
  DirectoryListBox* DirList;
  QLabel* Label2;
  DriveListBox* DriveList;
  QPushButton* CmdOk;
  QPushButton* CmdCancel;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void SetCaptions();
  void TakeStartingPath();
  void OnDirListChanged();
  void OnDriveChosen();
  void OnOk();
  bool AskToCreate(const std::string& path);

  const ProgramState& state_;
  Dialogs& dialogs_;
  WorkDirCaller& caller_;
};

}  // namespace kavelto
