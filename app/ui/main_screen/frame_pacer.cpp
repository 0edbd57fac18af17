/*
 * Compares a clock reading with the last granted frame; no timer is involved.
 */
#include "app/ui/main_screen/frame_pacer.h"

namespace kavelto {

bool FramePacer::FrameDue() {
  const Clock::time_point now = now_();
  if (started_ && now - lastFrame_ < kFrameInterval) return false;
  started_ = true;
  lastFrame_ = now;
  return true;
}

}  // namespace kavelto
