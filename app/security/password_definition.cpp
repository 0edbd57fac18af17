#include "app/security/password_definition.h"

#include "app/security/password_record.h"
#include "app/security/password_store.h"
#include "app/security/security_texts.h"

namespace kavelto {

bool CurrentPasswordGiven(const ProgramState& state, Dialogs& dialogs, std::string_view typed) {
  if (PasswordMatches(state.settings.CurrentPassword, typed)) return true;
  dialogs.MessageBox(security_texts::kCurrentPasswordWrong.In(state.language), MB_OK | MB_ICONEXCLAMATION);
  return false;
}

DefinitionOutcome DefineNewPassword(ProgramState& state, Dialogs& dialogs, ShellTakeover& takeover,
                                    std::string_view newPassword, std::string_view confirmation) {
  if (confirmation != newPassword) {
    dialogs.MessageBox(security_texts::kNewPasswordNotConfirmed.In(state.language),
                       MB_OK | MB_ICONEXCLAMATION);
    return DefinitionOutcome::KeepOpen;
  }
  return SavePassword(state, dialogs, takeover, newPassword) ? DefinitionOutcome::Saved
                                                             : DefinitionOutcome::KeepOpen;
}

}  // namespace kavelto
