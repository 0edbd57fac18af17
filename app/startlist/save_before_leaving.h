#pragma once
// The step that runs before unsaved changes would be thrown away: before Open,
// before a run, before the program ends and before Windows is asked to end.

#include "app/common/dialogs.h"
#include "app/startlist/program_state.h"

namespace kavelto {

// When the configuration changed: saves it, at once when AutoSaveOnExit is on,
// else after the user answers Yes. On No nothing is saved and ConfigChanged stays.
// false when the save failed (the user has been told): the caller stays, for
// the changes would be lost.
[[nodiscard]] bool SaveBeforeLeaving(ProgramState& state, Dialogs& dialogs);

}  // namespace kavelto
