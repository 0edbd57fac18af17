// The main window's help commands: the help window, and the read-me documents.

#include <QAction>
#include <QToolButton>

#include "app/ui/help/read_me.h"
#include "app/ui/main_screen/main_screen.h"

namespace kavelto {

void MainScreen::ConnectHelp() {
  connect(HelpMe, &QToolButton::clicked, this, &MainScreen::helpAsked);
  connect(MnuHelpX, &QAction::triggered, this, &MainScreen::helpAsked);
  connect(MnuDoc, &QAction::triggered, this,
          [this] { ShowReadMe(ReadMe::InWrite, state_.ProgramDirectory, dialogs_); });
  connect(MnuReadMe, &QAction::triggered, this,
          [this] { ShowReadMe(ReadMe::InNotepad, state_.ProgramDirectory, dialogs_); });
}

}  // namespace kavelto
