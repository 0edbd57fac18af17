#pragma once
// The password prompt at start-up: a right password starts the saved shell
// minimized and lets the start-up go on; wrong ones are answered with Retry or
// Cancel three times, and the fourth ends the session without a choice.

#include <string_view>

#include "app/common/dialogs.h"
#include "app/session/session_end.h"
#include "app/startlist/program_state.h"

namespace kavelto {

enum class PromptOutcome { Passed, KeepOpen };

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
  void AnswerWrongPassword();
  void StartSavedShell(const std::string& saved);

  const ProgramState& state_;
  Dialogs& dialogs_;
  SessionEnd& session_;
  int wrongEntries_ = 0;
};

}  // namespace kavelto
