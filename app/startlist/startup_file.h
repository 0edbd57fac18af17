#pragma once
// The start-up file (.stp): a profile file with one section per field of an
// entry and the keys File0 ... File(n-1) in each.

#include <string>
#include <string_view>

#include "app/common/dialogs.h"
#include "app/startlist/program_state.h"

namespace kavelto {

// Sets WindowsDirectory and CurrentStartupFile from [Trellon] "Default File",
// recording default.stp of the Windows directory there when the key is missing.
void DetermineStartupFile(ProgramState& state);

// Appends the entries of the current start-up file to the list, up to the first
// missing description, each value whole. A missing file adds nothing; one that
// is there but cannot be read or holds no profile (a FIFO, a link that points
// nowhere, someone else's file) throws std::system_error with the reason.
void ReadStartupFile(ProgramState& state);

// Rebuilds the current start-up file from the entries before the first empty
// description (an empty list removes the file), then saves the settings and
// clears ConfigChanged. A file there that cannot be read is not replaced, and
// one that changed since it was read or saved is replaced, kept or read again
// as the user chooses (startup_file_seen.h). false when the list was not
// saved (nor read again): the user is told, a list that could not be written
// leaves the previous file as it was, and ConfigChanged keeps its value.
bool SaveStartupFile(ProgramState& state, Dialogs& dialogs);

}  // namespace kavelto
