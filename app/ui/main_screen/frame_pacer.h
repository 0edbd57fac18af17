#pragma once
// Paces work that a loop asks for far more often than a screen can show it: a
// run of the list starts a program every fraction of a millisecond, and drawing
// the window after each would cost more than the start itself. Whatever changed
// meanwhile is drawn at the next frame, so every frame shows the run as it is.

#include <chrono>
#include <functional>

namespace kavelto {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // About one frame of a 60 Hz screen.
  static constexpr Clock::duration kFrameInterval = std::chrono::milliseconds(16);

  explicit FramePacer(std::function<Clock::time_point()> now = Clock::now) : now_(std::move(now)) {}

  // True at the first call, then once the frame interval has passed since the
  // last call that answered true.
  bool FrameDue();

 private:
  std::function<Clock::time_point()> now_;
  bool started_ = false;
  Clock::time_point lastFrame_;
};

}  // namespace kavelto
