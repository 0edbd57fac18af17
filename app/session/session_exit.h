#pragma once
// LeaveWindows: asks the session to end, restart or reboot through ExitWindows
// and tells the user once when a program refused, naming it when the session
// can.

#include <cstdint>
#include <functional>

#include "app/common/dialogs.h"
#include "app/session/session_end.h"
#include "app/startlist/program_state.h"
#include "platform/session/exit_windows.h"

namespace kavelto {

// ExitWindows(returnCode, reserved, progress): 0 when a program refused; does
// not return when the session ends. It tells progress.waitingFor which program
// the session waits for and sets progress.refusedBy.
using ExitWindowsCall = std::function<int(std::uint32_t returnCode, std::uint16_t reserved,
                                          platform::ExitWindowsProgress& progress)>;

class SessionExit final : public SessionEnd {
 public:
  using SessionEnd::LeaveWindows;

  // The texts are in the language of state at the moment they are shown.
  SessionExit(ExitWindowsCall exitWindows, const ProgramState& state, Dialogs& dialogs);

  // A refusal, and any error on the way, is reported once and returns.
  void LeaveWindows(std::uint32_t returnCode, const StatusLine& status) override;

 private:
  ExitWindowsCall exitWindows_;
  const ProgramState& state_;
  Dialogs& dialogs_;
};

}  // namespace kavelto
