#include "app/session/session_exit.h"

#include <string>

#include "app/session/session_texts.h"

namespace kavelto {

SessionExit::SessionExit(ExitWindowsCall exitWindows, const ProgramState& state, Dialogs& dialogs)
    : exitWindows_(std::move(exitWindows)), state_(state), dialogs_(dialogs) {}

void SessionExit::LeaveWindows(std::uint32_t returnCode, const StatusLine& status) {
  namespace texts = session_texts;
  const Language language = state_.language;
  platform::ExitWindowsProgress progress;
  if (status)
    progress.waitingFor = [&](const std::string& program) {
      status(program.empty() ? std::string(texts::kWaitingForPrograms.In(language))
                             : std::string(texts::kWaitingFor.In(language)) + program +
                                   std::string(texts::kWaitingForEnd.In(language)));
    };
  if (status) status(texts::kWaitingForPrograms.In(language));
  int answer = 0;
  try {
    answer = exitWindows_ ? exitWindows_(returnCode, 0, progress) : 0;
  } catch (...) {
    answer = 0;
  }
  if (answer != 0) return;
  std::string message(texts::kCannotQuit.In(state_.language));
  if (!progress.refusedBy.empty())
    message += "\n" + progress.refusedBy + std::string(texts::kRefusedBy.In(state_.language));
  dialogs_.MessageBox(message, MB_OK);
}

}  // namespace kavelto
