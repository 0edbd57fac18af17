#include "platform/base/state_resets.h"

#include <mutex>
#include <vector>

namespace platform {
namespace {

// Made on first use, so a registration from any object's static initialisation
// finds it.
struct Resets {
  std::mutex mutex;
  std::vector<void (*)()> functions;
};

Resets& TheResets() {
  static Resets resets;
  return resets;
}

}  // namespace

StateReset::StateReset(void (*reset)()) {
  Resets& resets = TheResets();
  std::lock_guard lock(resets.mutex);
  resets.functions.push_back(reset);
}

void ResetAllState() {
  Resets& resets = TheResets();
  std::lock_guard lock(resets.mutex);
  for (void (*reset)() : resets.functions) reset();
}

}  // namespace platform
