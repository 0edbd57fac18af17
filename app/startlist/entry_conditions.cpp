#include "app/startlist/entry_conditions.h"

#include <algorithm>

namespace kavelto {

std::optional<int> StoredSeconds(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  long seconds = 0;
  // Past the longest time the digits no longer matter, and a long run of them cannot overflow.
  for (const char digit : text)
    seconds = std::min<long>(seconds * 10 + (digit - '0'), EntryConditions::kMaxSeconds);
  return static_cast<int>(seconds);
}

int StoredDelay(std::string_view text) { return StoredSeconds(text).value_or(0); }

std::optional<int> StoredTimeOut(std::string_view text) {
  const std::optional<int> seconds = StoredSeconds(text);
  return seconds == 0 ? std::nullopt : seconds;
}

}  // namespace kavelto
