#pragma once
// Ending the session: the one operation that the exit dialog and the password
// prompt use to leave, restart or reboot.

#include <cstdint>

namespace kavelto {

// The return codes ExitWindows takes besides 0, which leaves Windows.
inline constexpr std::uint32_t EW_RESTARTWINDOWS = 0x42;
inline constexpr std::uint32_t EW_REBOOTSYSTEM = 0x43;

class SessionEnd {
 public:
  virtual ~SessionEnd() = default;
  // Asks the session to end with the return code; when a program refuses, the
  // user is told once and the call returns.
  virtual void LeaveWindows(std::uint32_t returnCode) = 0;
};

}  // namespace kavelto
