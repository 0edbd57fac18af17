#pragma once
// The file commands of the main window: Open, Save as and Use as default. (Save
// itself is SaveStartupFile.)

#include <functional>
#include <string_view>

#include "app/common/dialogs.h"
#include "app/startlist/program_state.h"

namespace kavelto {

// Offers to save (a failed save ends the command there), asks for a .stp file
// and, when it exists, makes it the current
// start-up file, empties the list and runs loadConfiguration (the configuration
// load of the start-up: settings, list, title, password, countdown and run).
void OpenStartupFile(ProgramState& state, Dialogs& dialogs, const std::function<void()>& loadConfiguration);

// Asks for a .stp name (and whether to replace an existing file), saves the list
// under it and shows "Trellon - " & name through setTitle. After a failed save
// the previous file stays the current one.
void SaveStartupFileAs(ProgramState& state, Dialogs& dialogs,
                       const std::function<void(std::string_view title)>& setTitle);

// Records the current start-up file as "Default File" after the user agrees,
// and tells the user when that write fails. The list itself is not saved.
void UseAsDefault(ProgramState& state, Dialogs& dialogs);

}  // namespace kavelto
