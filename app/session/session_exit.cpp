/*
 * Asks the session to end through the supplied call and tells the user when it does not.
 */
#include "app/session/session_exit.h"

#include "app/session/session_texts.h"

namespace kavelto {

SessionExit::SessionExit(ExitWindowsCall exitWindows, const ProgramState& state, Dialogs& dialogs)
    : exitWindows_(std::move(exitWindows)), state_(state), dialogs_(dialogs) {}

void SessionExit::LeaveWindows(std::uint32_t returnCode) {
  int answer = 0;
  try {
    // 0 means refused; an empty exitWindows_ and a call that throws count the same, so callers
    // such as the password prompt never see an exception from it.
    answer = exitWindows_ ? exitWindows_(returnCode, 0) : 0;
  } catch (...) {
    answer = 0;
  }
  if (answer == 0) dialogs_.MessageBox(session_texts::kCannotQuit.In(state_.language), MB_OK);
}

}  // namespace kavelto
