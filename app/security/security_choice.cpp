#include "app/security/security_choice.h"

#include <utility>

namespace kavelto {
namespace {

constexpr std::string_view kEnabled = "Enabled";
constexpr std::string_view kDisabled = "Disabled";

}  // namespace

void ApplySecurityChoice(ProgramState& state, ShellTakeover& takeover, Protection chosen) {
  std::string& securityState = state.settings.SecurityState;
  if (chosen == Protection::On && securityState == kEnabled) return;
  if (chosen == Protection::Off && securityState == kDisabled) return;
  std::string previous = securityState;
  bool done = false;
  if (chosen == Protection::On) {
    securityState = kEnabled;
    done = takeover.EnableShellTakeover();
  } else {
    securityState = kDisabled;
    done = takeover.DisableShellTakeover();
  }
  if (!done) securityState = std::move(previous);
}

}  // namespace kavelto
