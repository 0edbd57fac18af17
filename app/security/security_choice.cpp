#include "app/security/security_choice.h"

#include "app/security/security_state.h"

namespace kavelto {

void ApplySecurityChoice(ProgramState& state, ShellTakeover& takeover, Protection chosen) {
  if (chosen == Protection::On)
    takeover.EnableShellTakeover();
  else if (ProtectionIsOn(state) || takeover.ShellIsProgram())
    takeover.DisableShellTakeover();
}

}  // namespace kavelto
