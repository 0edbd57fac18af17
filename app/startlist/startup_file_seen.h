#pragma once
// What a save does about the start-up file as it is on disk: a file that is
// there but could not be read is never replaced, and a file another program
// changed since this one read or wrote it is replaced only when the user says so.

#include "app/common/dialogs.h"
#include "app/startlist/program_state.h"
#include "platform/base/regular_file.h"

namespace kavelto {

// Remembers the current start-up file as just read or written: stamp empty
// when no list was read from it (none there, or one that could not be read) or
// none was left there.
void RememberStartupFile(ProgramState& state, const platform::FileStamp& stamp);

// Remembers the current start-up file as it is now, for a save the user has
// already agreed may replace it (Save as onto an existing file).
void AcceptStartupFileAsItIs(ProgramState& state);

enum class SaveChoice {
  Replace,  // the file is as remembered, gone, or the user replaces the change
  Keep,     // the file stays: it cannot be read (the user was told), or the user keeps it
  Reload,   // the user takes the changed file instead of the list
};

// Before a save puts the list in place of the current start-up file. A file
// never read by this program counts as changed.
SaveChoice ChoiceBeforeReplacing(const ProgramState& state, Dialogs& dialogs);

}  // namespace kavelto
