/*
 * Hands the reset to the platform, whose services register their own.
 */
#include "tests/support/fresh_platform_state.h"

#include "platform/base/state_resets.h"

namespace kavelto::testing {

void ResetPlatformState() { platform::ResetAllState(); }

}  // namespace kavelto::testing
