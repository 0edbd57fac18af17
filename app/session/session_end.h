#pragma once
// Ending the session: the one operation that the exit dialog and the password
// prompt use to leave, restart or reboot.

#include <cstdint>
#include <functional>
#include <string_view>

namespace kavelto {

// The return codes ExitWindows takes besides 0, which leaves Windows.
inline constexpr std::uint32_t EW_RESTARTWINDOWS = 0x42;
inline constexpr std::uint32_t EW_REBOOTSYSTEM = 0x43;

class SessionEnd {
 public:
  // Shows a text in the asking window's status line while the request waits.
  using StatusLine = std::function<void(std::string_view text)>;

  virtual ~SessionEnd() = default;
  // Asks the session to end with the return code; when a program refuses, the
  // user is told once and the call returns. While the session waits for a
  // program, status (when given) hears which.
  virtual void LeaveWindows(std::uint32_t returnCode, const StatusLine& status) = 0;
  void LeaveWindows(std::uint32_t returnCode) { LeaveWindows(returnCode, {}); }
};

}  // namespace kavelto
