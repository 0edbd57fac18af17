#pragma once
// Keys named by a counter in rising order (File0, File1, ...), a start-up
// file's, cannot repeat one another: while a section's keys are such a run, a
// new key needs no index to tell it from the ones before, and a name is found
// by its counter.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::profile {

struct CounterRun {
  bool going = true;
  std::string prefix;  // the name before the counter, ASCII
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  std::size_t keys = 0;

  // Whether key continues the run, which it then takes in. The first key of a
  // run is checked writable; the others are, being named as it is.
  [[nodiscard]] bool TakeIn(std::string_view key);

  // The counter of a name that reads as one of the run's (its prefix without
  // regard to case, then the digits); nullopt for any other name.
  std::optional<std::uint64_t> CounterOf(std::string_view name) const;

 private:
  [[nodiscard]] bool Begin(std::string_view key);
};

// The counter of a run's key, which is spelt as the run's prefix and digits.
std::uint64_t CounterOfKey(const CounterRun& run, std::string_view key);

}  // namespace platform::profile
