#pragma once
// The add dialog: each OK appends an entry and empties the fields for the next
// one; the dialog stays open until Cancel or Escape.

#include "app/ui/entry_dialogs/program_entry_dialog.h"

namespace kavelto {

class AddProgramToList : public ProgramEntryDialog {
  Q_OBJECT

 public:
  AddProgramToList(const EntryDialogServices& services, QWidget* parent = nullptr);

  QToolButton* BtnBrowse;
  QToolButton* BtnWorkingDir;
  QPushButton* Add_Ok;
  QPushButton* Add_Cancel;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  std::string BrowseFolder() const override { return {}; }
  void AfterBrowse() override;
  void OnOk() override;
};

}  // namespace kavelto
