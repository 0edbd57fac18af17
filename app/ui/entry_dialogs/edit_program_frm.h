#pragma once
// The edit dialog: shows one entry of the list, and OK writes it back and closes.

#include "app/ui/entry_dialogs/program_entry_dialog.h"

namespace kavelto {

class EditProgramFrm : public ProgramEntryDialog {
  Q_OBJECT

 public:
  // row: the entry being edited, which must exist.
  EditProgramFrm(const EntryDialogServices& services, int row, QWidget* parent = nullptr);

  QToolButton* Browse;
  QToolButton* BtnOpen;
  QPushButton* Edit_Ok;
  QPushButton* Edit_Cancel;

 protected:
  std::string BrowseFolder() const override;
  void OnOk() override;

 private:
  void Fill(const ProgramEntry& entry);

  int row_;
};

// The folder a command line's program lies in, for the file dialog: the text up
// to its last backslash, without backslashes at the start (c:\apps\tool.exe
// gives c:\apps); empty when the text holds no backslash.
std::string BrowseFolderOf(std::string_view commandLine);

}  // namespace kavelto
