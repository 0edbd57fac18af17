#include "platform/profile/counter_run.h"

#include <algorithm>

#include "platform/profile/name_index.h"
#include "platform/profile/profile_names.h"
#include "platform/profile/profile_text.h"

namespace platform::profile {
namespace {

constexpr std::size_t kMostDigits = 18;  // an unsigned 64-bit number holds them all

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view NameBeforeDigits(std::string_view key) {
  std::size_t digits = 0;
  while (digits < key.size() && IsDigit(key[key.size() - 1 - digits])) ++digits;
  return key.substr(0, key.size() - digits);
}

// Leading zeros are lost: 007 gives 7. Nineteen digits give nullopt, so the sum cannot overflow.
std::optional<std::uint64_t> Counter(std::string_view digits) {
  if (digits.empty() || digits.size() > kMostDigits) return std::nullopt;
  std::uint64_t counter = 0;
  for (const char digit : digits) {
    if (!IsDigit(digit)) return std::nullopt;
    counter = counter * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  return counter;
}

// Byte by byte, as a prefix is a few bytes long and this runs for every key a
// file has.
bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (text[i] != prefix[i]) return false;
  return true;
}

}  // namespace

bool CounterRun::TakeIn(std::string_view key) {
  if (!going) return false;
  if (keys == 0) return Begin(key);
  // The name before the counter was found plain when the run began.
  if (!StartsWith(key, prefix)) return false;
  const auto counter = Counter(key.substr(prefix.size()));
  if (!counter || *counter <= last) return false;
  last = *counter;
  ++keys;
  return true;
}

bool CounterRun::Begin(std::string_view key) {
  const std::string_view name = NameBeforeDigits(key);
  // It must read as itself (ASCII, no blank before it) and be writable.
  if (name.empty() || IsBlank(name.front()) || !IsWritableKeyName(name) ||
      !std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return false;
  const auto counter = Counter(key.substr(name.size()));
  if (!counter) return false;
  prefix = name;
  first = last = *counter;
  keys = 1;
  return true;
}

std::optional<std::uint64_t> CounterRun::CounterOf(std::string_view name) const {
  const std::string_view before = NameBeforeDigits(name);
  // The whole name before the digits must match, so FILE7 gives 7 in a File run but MyFile7 gives
  // nullopt.
  if (!EqualNames(before, prefix)) return std::nullopt;
  return Counter(name.substr(before.size()));
}

std::uint64_t CounterOfKey(const CounterRun& run, std::string_view key) {
  return Counter(key.substr(run.prefix.size())).value_or(0);
}

}  // namespace platform::profile
