#pragma once
// The Ok of the security dialog: protection switched on or off as chosen.

#include "app/security/shell_takeover.h"
#include "app/startlist/program_state.h"

namespace kavelto {

enum class Protection { On, Off };

// Nothing happens when the choice is the current SecurityState. Otherwise the
// state changes first and the takeover runs or is undone; when that stops at an
// error the state goes back to what it was, so that no later save of the
// settings stores a choice the shell does not follow.
void ApplySecurityChoice(ProgramState& state, ShellTakeover& takeover, Protection chosen);

}  // namespace kavelto
