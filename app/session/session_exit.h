#pragma once
// LeaveWindows: asks the session to end, restart or reboot through ExitWindows
// and tells the user once when a program refused.

#include <cstdint>
#include <functional>

#include "app/common/dialogs.h"
#include "app/session/session_end.h"
#include "app/startlist/program_state.h"

namespace kavelto {

// ExitWindows(returnCode, reserved): 0 when a program refused; does not return
// when the session ends.
using ExitWindowsCall = std::function<int(std::uint32_t returnCode, std::uint16_t reserved)>;

class SessionExit final : public SessionEnd {
 public:
  // The message is in the language of state at the moment it is shown.
  SessionExit(ExitWindowsCall exitWindows, const ProgramState& state, Dialogs& dialogs);

  // A refusal, and any error on the way, is reported once and returns.
  void LeaveWindows(std::uint32_t returnCode) override;

 private:
  ExitWindowsCall exitWindows_;
  const ProgramState& state_;
  Dialogs& dialogs_;
};

}  // namespace kavelto
