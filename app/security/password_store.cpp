#include "app/security/password_store.h"

#include <optional>
#include <string>

#include "app/security/password_record.h"
#include "app/security/secret_text.h"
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

bool SavePassword(ProgramState& state, ShellTakeover& takeover, std::string_view password) {
  std::optional<std::string> record = WrittenFormOf(password);
  if (!record) return false;
  state.settings.CurrentPassword = std::move(*record);
  WriteProfileKey(state.WindowsDirectory, state.SettingsFile, kSettingsSection, kPasswordKey,
                  state.settings.CurrentPassword);
  takeover.EnableShellTakeover();
  return true;
}

}  // namespace kavelto
