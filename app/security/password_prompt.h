#pragma once
// The password prompt at start-up: wrong entries are answered with Retry or
// Cancel three times, and the fourth gives up without a choice. Giving up ends
// the session when this run is the session's shell, and only the program when
// the user started it in a session. A right password starts the saved shell
// minimized, as the session's shell only, and lets the start-up go on.

#include <string_view>

#include "app/common/dialogs.h"
#include "app/session/session_end.h"
#include "app/startlist/program_state.h"

namespace kavelto {

// EndProgram: the prompt gave up in a run that is not the session's shell.
enum class PromptOutcome { Passed, KeepOpen, EndProgram };

class PasswordPrompt {
 public:
  PasswordPrompt(const ProgramState& state, Dialogs& dialogs, SessionEnd& session);

  // The OK of the prompt with the typed text. KeepOpen after a wrong text: the
  // user chose Retry, or the session was asked to end (when it refuses, the
  // prompt stays and the count of wrong entries is unchanged).
  PromptOutcome OnOk(std::string_view typed);

  // Wrong entries answered with Retry since the prompt was loaded.
  int WrongEntries() const { return wrongEntries_; }

 private:
  PromptOutcome AnswerWrongPassword();
  PromptOutcome GiveUp();
  void StartSavedShell();

  const ProgramState& state_;
  Dialogs& dialogs_;
  SessionEnd& session_;
  int wrongEntries_ = 0;
};

}  // namespace kavelto
