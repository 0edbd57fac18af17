#include "app/security/password_store.h"

#include <optional>
#include <string>

#include "app/security/password_record.h"
#include "app/security/secret_text.h"
#include "app/security/security_texts.h"
#include "app/startlist/profile_keys.h"

namespace kavelto {
namespace {

constexpr std::string_view kPasswordKey = "Security2";

// The record of the password an older value spells backwards. When it cannot be
// made the record is the bare marker, which matches no text: an empty record
// would let the empty text through.
std::string RecordOfOlderForm(std::string_view stored) {
  SecretText password;
  password.Buffer().reserve(stored.size());
  password.Buffer().assign(stored.rbegin(), stored.rend());
  return WrittenFormOf(password.View()).value_or(std::string(kWrittenFormMarker));
}

}  // namespace

void LoadPassword(ProgramState& state) {
  SecretText stored(
      ReadProfileKey(state.WindowsDirectory, state.SettingsFile, kSettingsSection, kPasswordKey));
  std::string& record = state.settings.CurrentPassword;
  if (stored.View().empty() || stored.View() == kMissingProfileValue)
    record.clear();
  else if (IsWrittenForm(stored.View()))
    record = stored.View();
  else
    record = RecordOfOlderForm(stored.View());
}

bool SavePassword(ProgramState& state, Dialogs& dialogs, ShellTakeover& takeover, std::string_view password) {
  std::optional<std::string> record = WrittenFormOf(password);
  if (!record) {
    dialogs.MessageBox(security_texts::kPasswordNotSaved.In(state.language), MB_OK | MB_ICONSTOP);
    return false;
  }
  if (const std::error_code failure = WriteProfileKey(state.WindowsDirectory, state.SettingsFile,
                                                      kSettingsSection, kPasswordKey, *record)) {
    dialogs.MessageBox(ProfileWriteFailureMessage(failure, state.WindowsDirectory, state.SettingsFile),
                       MB_OK);
    return false;
  }
  state.settings.CurrentPassword = std::move(*record);
  // The takeover tells the user of its own failures; the password is stored
  // either way.
  takeover.EnableShellTakeover();
  return true;
}

}  // namespace kavelto
