#include "app/startlist/settings_store.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/startlist/profile_keys.h"

namespace kavelto {
namespace {

constexpr std::string_view kEnabled = "Enabled";
constexpr std::string_view kDisabled = "Disabled";

// The leading decimal number of a text, blanks before it skipped; 0 when the text
// does not start with one. Held as a 16-bit number, so larger values saturate.
int NumberOf(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  const bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = std::min(value * 10 + (text[at] - '0'), 32768L);
  }
  return static_cast<int>(negative ? -value : std::min(value, 32767L));
}

int TimeOutOf(int seconds) { return seconds == 30 || seconds == 10 ? seconds : 5; }

// The decimal text of a number with a blank where a minus sign would go (" 10").
std::string SignedText(int value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

}  // namespace

void ReadSettings(ProgramState& state, const std::function<void()>& loadPassword) {
  const auto read = [&state](std::string_view key) {
    return ReadProfileKey(state, state.SettingsFile, kSettingsSection, key);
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
}

void SaveSettings(ProgramState& state) {
  const auto write = [&state](std::string_view key, std::string_view value) {
    WriteProfileKey(state, state.SettingsFile, kSettingsSection, key, value);
  };
  Settings& settings = state.settings;
  write("ConfirmDelete", std::to_string(settings.ConfirmDelete));
  write("AutoSaveOnExit", std::to_string(settings.AutoSaveOnExit));
  write("ConfirmExit", std::to_string(settings.ConfirmExit));
  write("ConfirmMove", std::to_string(settings.ConfirmMove));
  write("RestoreProgramManager", std::to_string(settings.RestoreProgramManager));
  write("Version", kVersionText);
  write("Last File", state.CurrentStartupFile);
  write("AutoTimeOut", SignedText(settings.AutoTimeOut));
  if (settings.SecurityState != kEnabled) settings.SecurityState = kDisabled;
  write("Security", settings.SecurityState);
  write("Language", state.language == Language::French ? "FR" : "US");
}

}  // namespace kavelto
