#include "app/startlist/settings_store.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/common/number_text.h"
#include "app/startlist/profile_keys.h"

namespace kavelto {
namespace {

constexpr std::string_view kEnabled = "Enabled";
constexpr std::string_view kDisabled = "Disabled";

// Only 10 and 30 are kept; 0, 7 or 60 all become 5.
int TimeOutOf(int seconds) { return seconds == 30 || seconds == 10 ? seconds : 5; }

}  // namespace

void ReadSettings(ProgramState& state, const std::function<void()>& loadPassword) {
  const auto read = [&state](std::string_view key) {
    return ReadProfileKey(state.WindowsDirectory, state.SettingsFile, kSettingsSection, key);
  };
  // A missing confirmation key counts as 1, so the program asks until the file says otherwise. A
  // stored 0 stays 0.
  const auto confirmation = [&read](std::string_view key) {
    const std::string value = read(key);
    return value == kMissingProfileValue ? 1 : NumberOf(value);
  };
  Settings& settings = state.settings;
  settings.ConfirmDelete = confirmation("ConfirmDelete");
  settings.ConfirmExit = confirmation("ConfirmExit");
  settings.ConfirmMove = confirmation("ConfirmMove");

  // The comparison is exact: "enabled", "1" or a missing key all give Disabled.
  settings.SecurityState = read("Security") == kEnabled ? kEnabled : kDisabled;
  // Called once SecurityState is settled; an empty callback is skipped.
  if (loadPassword) loadPassword();

  settings.AutoSaveOnExit = NumberOf(read("AutoSaveOnExit"));
  settings.AutoTimeOut = TimeOutOf(NumberOf(read("AutoTimeOut")));
  // Kept as raw text; state.language is not changed here.
  settings.LanguageText = read("Language");
  settings.RestoreProgramManager = NumberOf(read("RestoreProgramManager"));
  settings.SkipRunningPrograms = NumberOf(read("SkipRunningPrograms"));
}

// The settings go in one write of the file: a save flushes WIN.INI once, not
// once for each key.
std::error_code SaveSettings(ProgramState& state) {
  Settings& settings = state.settings;
  const std::string confirmDelete = std::to_string(settings.ConfirmDelete);
  const std::string autoSaveOnExit = std::to_string(settings.AutoSaveOnExit);
  const std::string confirmExit = std::to_string(settings.ConfirmExit);
  const std::string confirmMove = std::to_string(settings.ConfirmMove);
  const std::string restoreProgramManager = std::to_string(settings.RestoreProgramManager);
  const std::string skipRunningPrograms = std::to_string(settings.SkipRunningPrograms);
  const std::string autoTimeOut = SignedText(settings.AutoTimeOut);
  std::vector<platform::ProfileKeyValue> writes = {
      {"ConfirmDelete", confirmDelete},
      {"AutoSaveOnExit", autoSaveOnExit},
      {"ConfirmExit", confirmExit},
      {"ConfirmMove", confirmMove},
      {"RestoreProgramManager", restoreProgramManager},
  };
  // An option of this program's own: a win.ini that never had it stays as it was.
  if (settings.SkipRunningPrograms != 0 ||
      ReadProfileKey(state.WindowsDirectory, state.SettingsFile, kSettingsSection, "SkipRunningPrograms") !=
          kMissingProfileValue)
    writes.push_back({"SkipRunningPrograms", skipRunningPrograms});
  if (settings.SecurityState != kEnabled) settings.SecurityState = kDisabled;
  writes.insert(writes.end(), {
                                  {"Version", kVersionText},
                                  {"Last File", state.CurrentStartupFile},
                                  {"AutoTimeOut", autoTimeOut},
                                  {"Security", settings.SecurityState},
                                  {"Language", state.language == Language::French ? "FR" : "US"},
                              });
  return WriteProfileKeys(state.WindowsDirectory, state.SettingsFile, kSettingsSection, writes);
}

}  // namespace kavelto
