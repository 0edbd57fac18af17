#pragma once
// A TickSource that ticks only when the test says so.

#include <gtest/gtest.h>

#include "app/launch/tick_source.h"

namespace kavelto::testing {

class HandTicks : public TickSource {
 public:
  void Start(std::function<void()> onTick) override {
    onTick_ = std::move(onTick);
    running = true;
  }
  void Stop() override { running = false; }
  // One second passes; a stopped source must not tick.
  void Tick() {
    ASSERT_TRUE(running);
    onTick_();
  }

  bool running = false;

 private:
  std::function<void()> onTick_;
};

}  // namespace kavelto::testing
