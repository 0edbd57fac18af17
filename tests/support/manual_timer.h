#pragma once
// An IntervalTimer that ticks only when the test says so.

#include <stdexcept>

#include "app/common/interval_timer.h"

namespace kavelto::testing {

class ManualTimer : public IntervalTimer {
 public:
  struct State {
    bool running = false;
    std::chrono::milliseconds interval{0};
    std::function<void()> onTick;
  };

  // The state outlives the timer, so a test can still look after the window that
  // owned it has gone.
  explicit ManualTimer(State& state) : state_(state) {}
  ~ManualTimer() override { state_.running = false; }

  void Start(std::chrono::milliseconds interval, std::function<void()> onTick) override {
    state_ = State{true, interval, std::move(onTick)};
  }
  void Stop() override { state_.running = false; }

 private:
  State& state_;
};

// Runs one tick of a running timer; a stopped one must not tick.
inline void Tick(ManualTimer::State& timer) {
  if (!timer.running) throw std::logic_error("tick of a stopped timer");
  timer.onTick();
}

}  // namespace kavelto::testing
