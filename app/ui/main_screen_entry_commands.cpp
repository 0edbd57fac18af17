// The main window's ways into the entry dialogs, and the icon of the selected
// program.

#include <QLabel>

#include "app/launch/association.h"
#include "app/launch/launch_engine.h"
#include "app/ui/entry_dialog_openers.h"
#include "app/ui/main_screen.h"
#include "app/ui/main_screen_texts.h"
#include "app/ui/program_icon.h"
#include "platform/text_case.h"

namespace kavelto {
namespace {

// The last three characters of a text (whole UTF-8 characters).
std::string_view LastThreeCharacters(std::string_view text) {
  std::size_t start = text.size();
  for (int characters = 0; characters < 3 && start > 0; ++characters) {
    do --start;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80);
  }
  return text.substr(start);
}

}  // namespace

void MainScreen::OnAdd() {
  LaunchEngine engine(state_, *this, dialogs_, *desktop_);
  OpenAddDialog({state_, dialogs_, *this, VerifyWith(engine)}, this);
}

void MainScreen::OnEdit() {
  LaunchEngine engine(state_, *this, dialogs_, *desktop_);
  OpenEditDialog({state_, dialogs_, *this, VerifyWith(engine)}, this);
}

void MainScreen::OnMenuAdd() {
  ShowStatus(main_texts::kStatusMnuAdd);
  OnAdd();
}

void MainScreen::RefreshProgramIcon() {
  const int row = state_.list.selectedRow;
  const std::string commandLine = state_.list.HasRow(row) ? state_.list.entries[row].ProgramPath : "";
  const std::string extension = platform::LCase(LastThreeCharacters(commandLine));
  std::string iconFile = commandLine;
  if (extension != "exe" && extension != "com" && extension != "bat") {
    const auto association = LookUpAssociation(state_, extension);
    if (!association) return;
    // The association ends in the blank that separates it from the document.
    iconFile = *association;
    while (!iconFile.empty() && iconFile.back() == ' ') iconFile.pop_back();
  }
  ShowProgramIcon(*AppIcon, iconFile);
}

}  // namespace kavelto
