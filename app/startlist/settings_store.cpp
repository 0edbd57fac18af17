#include "app/startlist/settings_store.h"

#include <string>
#include <string_view>

#include "app/common/number_text.h"
#include "app/startlist/profile_keys.h"

namespace kavelto {
namespace {

constexpr std::string_view kEnabled = "Enabled";
constexpr std::string_view kDisabled = "Disabled";

int TimeOutOf(int seconds) { return seconds == 30 || seconds == 10 ? seconds : 5; }

}  // namespace

void ReadSettings(ProgramState& state, const std::function<void()>& loadPassword) {
  const auto read = [&state](std::string_view key) {
    return ReadProfileKey(state.WindowsDirectory, state.SettingsFile, kSettingsSection, key);
  };
  const auto confirmation = [&read](std::string_view key) {
    const std::string value = read(key);
    return value == kMissingProfileValue ? 1 : NumberOf(value);
  };
  Settings& settings = state.settings;
  settings.ConfirmDelete = confirmation("ConfirmDelete");
  settings.ConfirmExit = confirmation("ConfirmExit");
  settings.ConfirmMove = confirmation("ConfirmMove");

  settings.SecurityState = read("Security") == kEnabled ? kEnabled : kDisabled;
  if (loadPassword) loadPassword();

  settings.AutoSaveOnExit = NumberOf(read("AutoSaveOnExit"));
  settings.AutoTimeOut = TimeOutOf(NumberOf(read("AutoTimeOut")));
  settings.LanguageText = read("Language");
  settings.RestoreProgramManager = NumberOf(read("RestoreProgramManager"));
  settings.SkipRunningPrograms = NumberOf(read("SkipRunningPrograms"));
}

void SaveSettings(ProgramState& state) {
  const auto write = [&state](std::string_view key, std::string_view value) {
    WriteProfileKey(state.WindowsDirectory, state.SettingsFile, kSettingsSection, key, value);
  };
  Settings& settings = state.settings;
  write("ConfirmDelete", std::to_string(settings.ConfirmDelete));
  write("AutoSaveOnExit", std::to_string(settings.AutoSaveOnExit));
  write("ConfirmExit", std::to_string(settings.ConfirmExit));
  write("ConfirmMove", std::to_string(settings.ConfirmMove));
  write("RestoreProgramManager", std::to_string(settings.RestoreProgramManager));
  // An option of this program's own: a win.ini that never had it stays as it was.
  if (settings.SkipRunningPrograms != 0 ||
      ReadProfileKey(state.WindowsDirectory, state.SettingsFile, kSettingsSection, "SkipRunningPrograms") !=
          kMissingProfileValue)
    write("SkipRunningPrograms", std::to_string(settings.SkipRunningPrograms));
  write("Version", kVersionText);
  write("Last File", state.CurrentStartupFile);
  write("AutoTimeOut", SignedText(settings.AutoTimeOut));
  if (settings.SecurityState != kEnabled) settings.SecurityState = kDisabled;
  write("Security", settings.SecurityState);
  write("Language", state.language == Language::French ? "FR" : "US");
}

}  // namespace kavelto
