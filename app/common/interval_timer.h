#pragma once
// A timer that calls back at a fixed interval on the user-interface thread until
// it is stopped. Windows are handed theirs, so tests tick them by hand instead
// of waiting.

#include <chrono>
#include <functional>

namespace kavelto {

class IntervalTimer {
 public:
  virtual ~IntervalTimer() = default;

  // Replaces any previous start.
  virtual void Start(std::chrono::milliseconds interval, std::function<void()> onTick) = 0;
  virtual void Stop() = 0;
};

}  // namespace kavelto
