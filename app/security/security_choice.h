#pragma once
// The Ok of the security dialog: protection switched on or off as chosen.

#include "app/security/shell_takeover.h"
#include "app/startlist/program_state.h"

namespace kavelto {

enum class Protection { On, Off };

// On takes the shell over, which writes nothing when it is whole already. Off
// gives the shell back when protection is on or the program is the shell all
// the same; otherwise nothing happens.
void ApplySecurityChoice(ProgramState& state, ShellTakeover& takeover, Protection chosen);

}  // namespace kavelto
