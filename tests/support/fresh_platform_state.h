#pragma once
// The platform's process-wide state as at the process's start, for one test:
// every service's state that registered its reset (platform/base/state_resets.h)
// beside it, such as the drive table, the profile cache and the names and
// folder listings found, the loaded modules, the instance locks, conventional
// memory, the installed Windows directories and the way the program ends, is
// reset when the fixture is made and again when it goes, so a test neither sees
// what an earlier one left nor leaves anything behind.

namespace kavelto::testing {

// Resets every piece of that state now.
void ResetPlatformState();

class FreshPlatformState {
 public:
  FreshPlatformState() { ResetPlatformState(); }
  ~FreshPlatformState() { ResetPlatformState(); }
  FreshPlatformState(const FreshPlatformState&) = delete;
  FreshPlatformState& operator=(const FreshPlatformState&) = delete;
};

}  // namespace kavelto::testing
