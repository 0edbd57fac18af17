#pragma once
// What an entry waits for before it starts: a delay after the previous start,
// and the system tray or the network, each for at most a time-out after which
// the entry starts anyway. An entry made or read without them waits for nothing.

#include <optional>
#include <string>
#include <string_view>

#include "app/common/language.h"

namespace kavelto {

struct EntryConditions {
  // The longest delay and the longest time-out, in seconds.
  static constexpr int kMaxSeconds = 3600;

  int delaySeconds = 0;               // after the previous start, 0 to kMaxSeconds
  std::optional<int> trayTimeOut;     // waits for the system tray, 1 to kMaxSeconds seconds
  std::optional<int> networkTimeOut;  // waits for the network, 1 to kMaxSeconds seconds

  bool operator==(const EntryConditions&) const = default;
  bool Any() const { return delaySeconds > 0 || trayTimeOut || networkTimeOut; }
};

// The conditions as the user reads them, a line each, in the order the run
// keeps them: delay, tray, network.
std::string ConditionsText(const EntryConditions& conditions, Language language);

// A text of Text with its "#" replaced by seconds.
std::string WithSeconds(const Text& text, int seconds, Language language);

// A number of seconds as a start-up file holds it: decimal digits alone, read
// up to kMaxSeconds (more is kMaxSeconds); nullopt for any other text.
std::optional<int> StoredSeconds(std::string_view text);

// The delay a stored text gives: 0 when it is no number of seconds.
int StoredDelay(std::string_view text);
// The time-out a stored text gives: none when it is no number of seconds or 0.
std::optional<int> StoredTimeOut(std::string_view text);

}  // namespace kavelto
