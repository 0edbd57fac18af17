/*
 * Compares the chosen protection with SecurityState and, when they differ, stores the new state
 * and runs or undoes the shell takeover.
 */
#include "app/security/security_choice.h"

namespace kavelto {
namespace {

constexpr std::string_view kEnabled = "Enabled";
constexpr std::string_view kDisabled = "Disabled";

}  // namespace

void ApplySecurityChoice(ProgramState& state, ShellTakeover& takeover, Protection chosen) {
  std::string& securityState = state.settings.SecurityState;
  if (chosen == Protection::On && securityState == kEnabled) return;
  if (chosen == Protection::Off && securityState == kDisabled) return;
  if (chosen == Protection::On) {
    // Set before the call, because the takeover writes SecurityState to the settings file.
    securityState = kEnabled;
    takeover.EnableShellTakeover();
  } else {
    securityState = kDisabled;
    takeover.DisableShellTakeover();
  }
}

}  // namespace kavelto
