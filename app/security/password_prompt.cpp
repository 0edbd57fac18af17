#include "app/security/password_prompt.h"

#include <string>

#include "app/common/number_text.h"
#include "app/security/password_record.h"
#include "app/security/security_texts.h"
#include "app/security/system_ini_keys.h"
#include "app/startlist/profile_keys.h"
#include "platform/exec/winexec.h"

namespace kavelto {
namespace {

constexpr int kRetriesOffered = 3;

}  // namespace

PasswordPrompt::PasswordPrompt(const ProgramState& state, Dialogs& dialogs, SessionEnd& session)
    : state_(state), dialogs_(dialogs), session_(session) {}

PromptOutcome PasswordPrompt::OnOk(std::string_view typed) {
  if (!PasswordMatches(state_.settings.CurrentPassword, typed)) return AnswerWrongPassword();
  // Started in a session, the program has a desktop around it already.
  if (state_.StartedAsSessionShell) StartSavedShell();
  return PromptOutcome::Passed;
}

PromptOutcome PasswordPrompt::AnswerWrongPassword() {
  const std::string_view text = security_texts::kWrongPassword.In(state_.language);
  if (wrongEntries_ >= kRetriesOffered) {
    dialogs_.MessageBox(text, MB_OK | MB_ICONSTOP);
    return GiveUp();
  }
  if (dialogs_.MessageBox(text, MB_RETRYCANCEL | MB_ICONSTOP) != Answer::Retry) return GiveUp();
  ++wrongEntries_;
  return PromptOutcome::KeepOpen;
}

PromptOutcome PasswordPrompt::GiveUp() {
  if (!state_.StartedAsSessionShell) return PromptOutcome::EndProgram;
  session_.LeaveWindows(0);
  return PromptOutcome::KeepOpen;
}

// The password was right, so the start-up goes on also when the shell does not start.
void PasswordPrompt::StartSavedShell() {
  const std::string saved =
      ReadProfileKey(state_.WindowsDirectory, system_ini::kFile, system_ini::kBoot, system_ini::kSystemShell);
  if (saved.empty() || saved == kMissingProfileValue) return;
  const unsigned answer = platform::WinExec(saved, platform::SW_MINIMIZE);
  if (answer > platform::kLastWinExecError) return;
  const Language language = state_.language;
  dialogs_.MessageBox(std::string(security_texts::kSavedShellFailed.In(language)) +
                          SignedText(static_cast<int>(answer)) + "\r\r" + saved + "\r\r" +
                          std::string(security_texts::kStartUpGoesOn.In(language)),
                      MB_OK | MB_ICONSTOP);
}

}  // namespace kavelto
