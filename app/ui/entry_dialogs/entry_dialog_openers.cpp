/*
 * Runs the add and edit dialogs as local objects, so exec() blocks until the dialog closes and its
 * controls are destroyed on return.
 */
#include "app/ui/entry_dialogs/entry_dialog_openers.h"

#include "app/ui/entry_dialogs/add_program_to_list.h"
#include "app/ui/entry_dialogs/edit_program_frm.h"
#include "app/ui/entry_dialogs/program_entry_texts.h"

namespace kavelto {

void OpenAddDialog(const EntryDialogServices& services, QWidget* parent) {
  AddProgramToList dialog(services, parent);
  dialog.exec();
}

void OpenEditDialog(const EntryDialogServices& services, QWidget* parent) {
  const int row = services.state.list.selectedRow;
  // The row is checked before the dialog is made, because the constructor of EditProgramFrm looks
  // the entry up with at() and would throw.
  if (!services.state.list.HasRow(row)) {
    services.dialogs.Beep();
    services.dialogs.MessageBox(entry_texts::EditSelectFirst.In(services.state.language),
                                MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EditProgramFrm dialog(services, row, parent);
  dialog.exec();
}

}  // namespace kavelto
