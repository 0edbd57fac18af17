#pragma once
// The two values of SecurityState and of the settings key "Security".

#include <string_view>

#include "app/startlist/program_state.h"

namespace kavelto {

inline constexpr std::string_view kSecurityEnabled = "Enabled";
inline constexpr std::string_view kSecurityDisabled = "Disabled";

inline bool ProtectionIsOn(const ProgramState& state) {
  return state.settings.SecurityState == kSecurityEnabled;
}

}  // namespace kavelto
