#pragma once
// The Ok of the security dialog: protection switched on or off as chosen.

#include "app/security/shell_takeover.h"
#include "app/startlist/program_state.h"

namespace kavelto {

enum class Protection { On, Off };

// Nothing happens when the choice is the current SecurityState. Otherwise the
// state changes first and the takeover runs or is undone.
void ApplySecurityChoice(ProgramState& state, ShellTakeover& takeover, Protection chosen);

}  // namespace kavelto
