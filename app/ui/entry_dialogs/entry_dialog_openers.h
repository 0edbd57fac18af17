#pragma once
// The main window's ways into the entry dialogs. Each dialog is made afresh,
// shown modally, and gone when the function returns.

#include "app/ui/entry_dialogs/entry_dialog_services.h"

class QWidget;

namespace kavelto {

void OpenAddDialog(const EntryDialogServices& services, QWidget* parent);

// Edits the selected row; with none, beeps and says that one must be selected.
void OpenEditDialog(const EntryDialogServices& services, QWidget* parent);

}  // namespace kavelto
