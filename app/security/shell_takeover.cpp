#include "app/security/shell_takeover.h"

#include <vector>

#include "app/security/own_program_path.h"
#include "app/security/security_state.h"
#include "app/security/security_texts.h"
#include "app/security/system_ini_keys.h"
#include "app/startlist/profile_keys.h"
#include "platform/dos/text_case.h"

namespace kavelto {
namespace {

using system_ini::kShell;
using system_ini::kSystemShell;
constexpr std::string_view kProgramManager = "progman.exe";

}  // namespace

ShellTakeover::ShellTakeover(ProgramState& state, Dialogs& dialogs, std::string ownProgramPath)
    : state_(state), dialogs_(dialogs), ownProgramPath_(std::move(ownProgramPath)) {}

bool ShellTakeover::EnableShellTakeover() {
  const std::string current = ReadBoot(kShell);
  if (current == kMissingProfileValue) {
    dialogs_.MessageBox(security_texts::kShellKeyMissing, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const bool taken = NamesProgram(current, ownProgramPath_);
  const bool startableForm = platform::LCase(current) == ownProgramPath_;
  if (startableForm && ProtectionIsOn(state_)) return true;
  // Taken over already, the kept shell is the one from before, never the program itself.
  std::vector<platform::ProfileKeyValue> boot;
  if (!taken) boot.push_back({kSystemShell, current});
  if (!startableForm) boot.push_back({kShell, ownProgramPath_});
  const std::string saved = ReadBoot(kSystemShell);
  if (!WriteBoot(boot)) return false;
  const platform::ProfileKeyValue settings[] = {{"Security", kSecurityEnabled},
                                                {"Security2", state_.settings.CurrentPassword}};
  if (!WriteSettings(settings)) {
    if (!boot.empty()) PutBootBack(current, saved);
    return false;
  }
  // The state in memory follows the stored one: every save of the settings writes it.
  state_.settings.SecurityState = kSecurityEnabled;
  TellParametersChanged();
  return true;
}

bool ShellTakeover::DisableShellTakeover() {
  const std::string saved = ReadBoot(kSystemShell);
  if (saved == kMissingProfileValue) {
    dialogs_.MessageBox(security_texts::kSavedShellKeyMissing, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const std::string current = ReadBoot(kShell);
  const platform::ProfileKeyValue boot[] = {
      {kSystemShell, ""}, {kShell, saved.empty() ? kProgramManager : std::string_view(saved)}};
  if (!WriteBoot(boot)) return false;
  const platform::ProfileKeyValue settings[] = {{"Security", kSecurityDisabled}};
  if (!WriteSettings(settings)) {
    PutBootBack(current, saved);
    return false;
  }
  state_.settings.SecurityState = kSecurityDisabled;
  TellParametersChanged();
  return true;
}

bool ShellTakeover::ShellIsProgram() const { return NamesProgram(ReadBoot(kShell), ownProgramPath_); }

std::string ShellTakeover::ReadBoot(std::string_view key) const {
  return ReadProfileKey(state_.WindowsDirectory, system_ini::kFile, system_ini::kBoot, key);
}

bool ShellTakeover::WriteBoot(std::span<const platform::ProfileKeyValue> keys) {
  if (keys.empty()) return true;
  return Written(WriteProfileKeys(state_.WindowsDirectory, system_ini::kFile, system_ini::kBoot, keys),
                 system_ini::kFile);
}

bool ShellTakeover::WriteSettings(std::span<const platform::ProfileKeyValue> keys) {
  return Written(WriteProfileKeys(state_.WindowsDirectory, state_.SettingsFile, kSettingsSection, keys),
                 state_.SettingsFile);
}

// The [boot] keys as the procedure found them; a key that was missing keeps
// what was written, as no profile write removes a key.
void ShellTakeover::PutBootBack(std::string_view shell, std::string_view systemShell) {
  std::vector<platform::ProfileKeyValue> keys;
  if (systemShell != kMissingProfileValue) keys.push_back({kSystemShell, systemShell});
  if (shell != kMissingProfileValue) keys.push_back({kShell, shell});
  WriteBoot(keys);
}

bool ShellTakeover::Written(std::error_code failure, std::string_view file) {
  if (failure) dialogs_.MessageBox(ProfileWriteFailureMessage(failure, state_.WindowsDirectory, file), MB_OK);
  return !failure;
}

void ShellTakeover::TellParametersChanged() {
  dialogs_.MessageBox(security_texts::kParametersChanged.In(state_.language), MB_OK | MB_ICONINFORMATION);
}

}  // namespace kavelto
