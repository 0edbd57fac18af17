#pragma once
// The program's settings in WIN.INI [Trellon]: read at every configuration load,
// written with every save of the start-up list.

#include <functional>
#include <system_error>

#include "app/startlist/program_state.h"

namespace kavelto {

// Reads every option, the time-out (5, 10 or 30; anything else is 5), the language
// text and the security state into state.settings. loadPassword runs right after
// the security state is known: it reads the stored password ("Security2"). The
// caller shows the new values in the Options menu.
void ReadSettings(ProgramState& state, const std::function<void()>& loadPassword);

// Writes the settings held in memory, the version and the current start-up file
// ("Last File"), all of them or, on failure, none. "Default File" and the
// password are not written here.
[[nodiscard]] std::error_code SaveSettings(ProgramState& state);

}  // namespace kavelto
