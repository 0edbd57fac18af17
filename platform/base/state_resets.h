#pragma once
// The services keep process-wide state: caches, tables, locks, handlers. Each
// registers, beside its state, how to put it back as it is at the process's
// start, so that one call resets all of it without a list of the services.
// Tests use it to start each case afresh.

namespace platform {

class StateReset {
 public:
  // Registers reset for the life of the process. One such object at namespace
  // scope beside the state it resets, so it is registered whenever that state
  // is linked in.
  explicit StateReset(void (*reset)());
};

// Runs every registered reset. The resets do not depend on one another.
void ResetAllState();

}  // namespace platform
