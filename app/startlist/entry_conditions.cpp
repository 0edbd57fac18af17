/*
 * Turns an entry's conditions into lines for the user, and reads the seconds stored in a start-up
 * file back into numbers. StoredDelay and StoredTimeOut both go through StoredSeconds, which takes
 * digits alone and caps the result. They differ in what 0 and unreadable text become: a delay of
 * 0, or no time-out.
 */
#include "app/startlist/entry_conditions.h"

#include <algorithm>

#include "app/startlist/entry_conditions_texts.h"

namespace kavelto {

std::string WithSeconds(const Text& text, int seconds, Language language) {
  std::string line(text.In(language));
  // The text must hold a "#": without one, find gives npos and replace throws std::out_of_range.
  return line.replace(line.find('#'), 1, std::to_string(seconds));
}

std::string ConditionsText(const EntryConditions& conditions, Language language) {
  namespace texts = entry_conditions_texts;
  if (!conditions.Any()) return std::string(texts::kNone.In(language));
  std::string text;
  const auto add = [&](const Text& line, int seconds) {
    if (!text.empty()) text += '\n';
    text += WithSeconds(line, seconds, language);
  };
  if (conditions.delaySeconds > 0) add(texts::kDelay, conditions.delaySeconds);
  if (conditions.trayTimeOut) add(texts::kTrayWait, *conditions.trayTimeOut);
  if (conditions.networkTimeOut) add(texts::kNetworkWait, *conditions.networkTimeOut);
  return text;
}

std::optional<int> StoredSeconds(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  // "0090" gives 90; "36000" reaches the cap at its fifth digit and gives 3600.
  long seconds = 0;
  // Past the longest time the digits no longer matter, and a long run of them cannot overflow.
  for (const char digit : text)
    seconds = std::min<long>(seconds * 10 + (digit - '0'), EntryConditions::kMaxSeconds);
  return static_cast<int>(seconds);
}

int StoredDelay(std::string_view text) { return StoredSeconds(text).value_or(0); }

std::optional<int> StoredTimeOut(std::string_view text) {
  const std::optional<int> seconds = StoredSeconds(text);
  // An empty optional never equals 0, so it passes through unchanged.
  return seconds == 0 ? std::nullopt : seconds;
}

}  // namespace kavelto
