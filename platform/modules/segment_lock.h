#pragma once
// Locking of a module's data segment. Windows moves unlocked segments to make
// room; memory here never moves, so a segment is never locked and unlocking one
// answers as for the release of its last lock.

#include <cstdint>

namespace platform {

// The segment to unlock, or FFFFh for the caller's data segment. Answers false:
// the segment is not locked any more.
[[nodiscard]] inline bool UnlockSegment(std::uint16_t /*segment*/) { return false; }

}  // namespace platform
