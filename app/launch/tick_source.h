#pragma once
// Where the countdown's one-second ticks come from: a timer in the window, a
// hand in tests, so that a countdown is tested without waiting.

#include <functional>

namespace kavelto {

class TickSource {
 public:
  virtual ~TickSource() = default;
  // Calls onTick once a second until Stop.
  virtual void Start(std::function<void()> onTick) = 0;
  virtual void Stop() = 0;
};

}  // namespace kavelto
