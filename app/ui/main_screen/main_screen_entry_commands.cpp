// The main window's ways into the entry dialogs, and the icon of the selected
// program.

#include <QLabel>

#include "app/common/characters.h"
#include "app/launch/association.h"
#include "app/launch/launch_engine.h"
#include "app/launch/program_part.h"
#include "app/ui/entry_dialogs/entry_dialog_openers.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/main_screen/main_screen_texts.h"
#include "app/ui/widgets/program_icon.h"
#include "platform/dos/text_case.h"

namespace kavelto {

// The engine is built for this one call and destroyed once OpenAddDialog returns, so the dialog
// may use what VerifyWith made from it only until then.
void MainScreen::OnAdd() {
  LaunchEngine engine(state_, launchView_, dialogs_, *desktop_);
  OpenAddDialog({state_, dialogs_, entryDialogHost_, VerifyWith(engine)}, this);
}

void MainScreen::OnEdit() {
  LaunchEngine engine(state_, launchView_, dialogs_, *desktop_);
  OpenEditDialog({state_, dialogs_, entryDialogHost_, VerifyWith(engine)}, this);
}

void MainScreen::OnMenuAdd() {
  ShowStatus(main_texts::kStatusMnuAdd);
  OnAdd();
}

// Shows the icon of the selected row. A file whose last three characters are exe, com or bat
// supplies its own icon; for a document such as README.TXT, the lookup of txt supplies the program
// to take it from.
void MainScreen::RefreshProgramIcon(ProgramIconCache* icons) {
  const int row = state_.list.selectedRow;
  const std::string commandLine = state_.list.HasRow(row) ? state_.list.entries[row].ProgramPath : "";
  const std::string_view program = IconFileOf(commandLine);
  const std::string extension = platform::LCase(LastCharacters(program, 3));
  std::string iconFile(program);
  if (extension != "exe" && extension != "com" && extension != "bat") {
    const auto association = LookUpAssociation(state_.WindowsDirectory, extension);
    // With no association the label keeps the picture it already had.
    if (!association) return;
    // The association ends in the blank that separates it from the document.
    iconFile = *association;
    while (!iconFile.empty() && iconFile.back() == ' ') iconFile.pop_back();
  }
  // icons may be null; the icon is then shown without a cache.
  if (icons)
    icons->Show(*AppIcon, iconFile);
  else
    ShowProgramIcon(*AppIcon, iconFile);
}

}  // namespace kavelto
