#pragma once
// A session that records the codes it is asked to end with and refuses, so
// each call returns as it does when a program of the session says no.

#include <cstdint>
#include <vector>

#include "app/session/session_end.h"

namespace kavelto::testing {

struct RecordingSession : SessionEnd {
  std::vector<std::uint32_t> codes;
  void LeaveWindows(std::uint32_t returnCode, const StatusLine&) override { codes.push_back(returnCode); }
};

}  // namespace kavelto::testing
