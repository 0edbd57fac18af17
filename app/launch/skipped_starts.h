#pragma once
// The entries a run passed over because their program already ran ("Skip
// programs already running"), as the run's summary names them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/language.h"

namespace kavelto {

// "Already running, not started again: " and the command line: the status line
// and the system log say it of each entry passed over.
std::string SkippedLine(std::string_view commandLine, Language language);

// The first few command lines passed over and how many more, so that the
// summary of a run that passes over thousands still fits the screen.
class SkippedStarts {
 public:
  static constexpr std::size_t kListed = 10;

  void Add(std::string commandLine);
  bool Empty() const { return listed_.empty(); }
  // The summary's part: a heading, a line each, then how many more the
  // system log holds.
  std::string Section(Language language) const;

 private:
  std::vector<std::string> listed_;
  long notListed_ = 0;
};

}  // namespace kavelto
