#pragma once
// What the add and the edit dialog share: the fields of an entry, the two check
// boxes, the icon, the browse, working-directory, conditions, OK, Cancel and
// Verify buttons, and Enter (OK) and Escape (close) wherever the focus is.

#include <QDialog>
#include <QRect>
#include <string>

#include "app/common/language.h"
#include "app/ui/entry_dialogs/entry_dialog_services.h"
#include "app/ui/entry_dialogs/work_dir_caller.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kavelto {

// Where the controls of one of the dialogs are, in twips, and the names of the
// controls whose names differ between the two.
struct EntryDialogLayout {
  int width, height;
  QRect label1, programName, label2, programLocation, browse, label3, workDir, workDirButton, runStatus,
      activeStatus, picture1, ok, cancel, verify, conditions;
  const char* browseName;
  const char* workDirButtonName;
  const char* okName;
  const char* cancelName;
};

class ProgramEntryDialog : public QDialog, public WorkDirCaller {
  Q_OBJECT

 public:
  QLabel* Label1;
  QLineEdit* ProgramName;
  QLabel* Label2;
  QLineEdit* ProgramLocation;
  QLabel* Label3;
  QLineEdit* WorkDir;
  QCheckBox* RunStatus;
  QCheckBox* ActiveStatus;
  QLabel* Picture1;
  QPushButton* Command3D1;
  // Opens the entry's start conditions (FrmConditions); its tooltip tells them.
  QToolButton* BtnConditions;

  // WorkDirCaller
  std::string WorkDirText() const override;
  void SetWorkDirText(std::string_view text) override;

 protected:
  ProgramEntryDialog(const EntryDialogServices& services, const EntryDialogLayout& layout, QWidget* parent);

  // Captions shared by both dialogs, in the current language.
  void SetCommonCaptions();
  // The file dialog's starting folder; empty: its default.
  virtual std::string BrowseFolder() const = 0;
  virtual void AfterBrowse() {}
  virtual void OnOk() = 0;
  // False, after the message, when the description or the command line is empty.
  bool Validate(const Text& noNameMessage);
  void ShowHint(const Text& hint);
  // The check boxes as the entry's fields say them.
  EntrySwitch ActiveChoice() const;
  WindowState StartChoice() const;
  // The conditions the entry gets at OK, and the button's tooltip telling them.
  void SetConditions(const EntryConditions& conditions);
  const EntryConditions& Conditions() const { return conditions_; }
  std::string_view In(const Text& text) const { return text.In(services_.state.language); }

  EntryDialogServices services_;
  QToolButton* browseButton_;
  QToolButton* workDirButton_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;

 private:
  void CreateControls(const EntryDialogLayout& layout);
  void SetTabOrder();
  void Connect();
  void BrowseForProgram();
  void ChooseWorkDir();
  void ChooseConditions();
  void Verify();

  EntryConditions conditions_;
};

}  // namespace kavelto
