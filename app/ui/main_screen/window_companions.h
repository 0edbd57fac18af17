#pragma once
// The start-up sequence and the help windows of the main window. Each needs
// the window (the sequence draws into it and runs its list, the help windows
// stay with it) and answers what the window asks of it: the load, Open, Exit
// and a close go to the sequence; HelpMe, the help command and F1 in any window
// open the help, and a language switch rebuilds its texts.

#include "app/common/dialogs.h"
#include "app/launch/startup_sequence.h"
#include "app/startlist/program_state.h"
#include "app/ui/help/help_key.h"
#include "app/ui/help/help_windows.h"

namespace kavelto {

class MainScreen;

class WindowCompanions {
 public:
  WindowCompanions(ProgramState& state, Dialogs& dialogs, MainScreen& window);

  StartupSequence& Startup() { return startup_; }
  HelpWindows& Help() { return help_; }

 private:
  StartupSequence startup_;
  HelpWindows help_;
  HelpKey helpKey_;
};

}  // namespace kavelto
