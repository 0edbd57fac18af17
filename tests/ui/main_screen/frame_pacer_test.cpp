#include "app/ui/main_screen/frame_pacer.h"

#include <gtest/gtest.h>

namespace kavelto {
namespace {

using std::chrono::milliseconds;

// Each call at its time, and whether it is a frame: a frame interval counts from
// the last frame, not from the last call.
TEST(FramePacer, AFrameComesOnceAFrameIntervalHasPassedSinceTheLastOne) {
  const struct {
    int atMilliseconds;
    bool frame;
  } calls[] = {{0, true},   {1, false}, {15, false}, {16, true},   {17, false},
               {31, false}, {32, true}, {200, true}, {215, false}, {216, true}};
  FramePacer::Clock::time_point now{milliseconds(5000)};
  const FramePacer::Clock::time_point start = now;
  FramePacer pacer([&now] { return now; });
  for (const auto& call : calls) {
    now = start + milliseconds(call.atMilliseconds);
    EXPECT_EQ(pacer.FrameDue(), call.frame) << call.atMilliseconds << " ms";
  }
}

}  // namespace
}  // namespace kavelto
