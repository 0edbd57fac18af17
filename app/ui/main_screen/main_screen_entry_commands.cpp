// The main window's ways into the entry dialogs, and the icon of the selected
// program.

#include <QLabel>

#include "app/launch/launch_engine.h"
#include "app/launch/program_to_start.h"
#include "app/ui/entry_dialogs/entry_dialog_openers.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/main_screen/main_screen_texts.h"
#include "app/ui/widgets/program_icon.h"

namespace kavelto {

// The engine is a local of this call, so nothing given to the dialog may use it once OpenAddDialog
// has returned.
void MainScreen::OnAdd() {
  LaunchEngine engine(state_, launchView_, dialogs_, services_.desktop);
  OpenAddDialog({state_, dialogs_, entryDialogHost_, VerifyWith(engine)}, this);
}

void MainScreen::OnEdit() {
  LaunchEngine engine(state_, launchView_, dialogs_, services_.desktop);
  OpenEditDialog({state_, dialogs_, entryDialogHost_, VerifyWith(engine)}, this);
}

void MainScreen::OnMenuAdd() {
  ShowStatus(main_texts::kStatusMnuAdd);
  OnAdd();
}

void MainScreen::RefreshProgramIcon() {
  // HasRow guards the index: with no valid selection WhatStarts gets an empty command line instead
  // of a read outside the list.
  const int row = state_.list.selectedRow;
  const std::string commandLine = state_.list.HasRow(row) ? state_.list.entries[row].ProgramPath : "";
  ShowIconOf(WhatStarts(state_.WindowsDirectory, commandLine), nullptr);
}

// A null cache makes the icon load directly, as RefreshProgramIcon does. A program that lacks an
// association returns early, so AppIcon keeps the picture it had.
void MainScreen::ShowIconOf(const ProgramToStart& program, ProgramIconCache* icons) {
  if (program.LacksAssociation()) return;
  if (icons)
    icons->Show(*AppIcon, program.IconFile());
  else
    ShowProgramIcon(*AppIcon, program.IconFile());
}

}  // namespace kavelto
