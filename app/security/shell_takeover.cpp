/*
 * Swaps the "shell" entry of SYSTEM.INI between this program and the shell that was there before.
 * Enabling moves the current entry to "systemshell" and puts the program's path in its place;
 * disabling moves it back. Both write settings from memory to the settings file, so callers update
 * SecurityState or CurrentPassword first.
 */
#include "app/security/shell_takeover.h"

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

void ShellTakeover::EnableShellTakeover() {
  const std::string current = ReadBoot(kShell);
  if (current == kMissingProfileValue) {
    dialogs_.MessageBox(security_texts::kShellKeyMissing, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Without this stop a second run would store the program's own path as the previous shell and
  // lose the real one. Only the value read is lower-cased, so ownProgramPath_ must already be.
  if (platform::LCase(current) == ownProgramPath_) return;
  // Written before "shell" is replaced, so the previous shell is already kept when its entry goes.
  WriteBoot(kSystemShell, current);
  WriteBoot(kShell, ownProgramPath_);
  WriteSetting("Security", state_.settings.SecurityState);
  WriteSetting("Security2", state_.settings.CurrentPassword);
  TellParametersChanged();
}

void ShellTakeover::DisableShellTakeover() {
  const std::string saved = ReadBoot(kSystemShell);
  if (saved == kMissingProfileValue) {
    dialogs_.MessageBox(security_texts::kSavedShellKeyMissing, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  WriteBoot(kSystemShell, "");
  // A missing key has returned above; a key that is present but empty gives progman.exe.
  WriteBoot(kShell, saved.empty() ? kProgramManager : std::string_view(saved));
  WriteSetting("Security", state_.settings.SecurityState);
  TellParametersChanged();
}

std::string ShellTakeover::ReadBoot(std::string_view key) const {
  return ReadProfileKey(state_.WindowsDirectory, system_ini::kFile, system_ini::kBoot, key);
}

void ShellTakeover::WriteBoot(std::string_view key, std::string_view value) {
  WriteProfileKey(state_.WindowsDirectory, system_ini::kFile, system_ini::kBoot, key, value);
}

void ShellTakeover::WriteSetting(std::string_view key, std::string_view value) {
  WriteProfileKey(state_.WindowsDirectory, state_.SettingsFile, kSettingsSection, key, value);
}

void ShellTakeover::TellParametersChanged() {
  dialogs_.MessageBox(security_texts::kParametersChanged.In(state_.language), MB_OK | MB_ICONINFORMATION);
}

}  // namespace kavelto
