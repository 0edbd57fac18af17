#pragma once
// The reports of starts that did not happen: the system refused the program
// (missing, busy, no program, no memory for it), the working directory does not
// exist, or a document has no associated program. Verify shows each at once; a
// run collects them into one report.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/language.h"

namespace kavelto {

struct StartFailureReport {
  std::string title;
  std::string text;
};

// A start that did not happen. error is WinExec's answer (3 for a working
// directory that does not exist), or nullopt when the document's extension has
// no association.
struct RefusedStart {
  std::optional<unsigned> error;
  std::string commandLine;       // as it was to be started
  std::string extension;         // the document's, for a missing association
  std::string workingDirectory;  // the entry's, when that is what is missing
};

// A program that started and ended with a failure soon after.
struct EndedAtStart {
  std::string commandLine;  // as it was started
  int exitStatus = 0;
  int signal = 0;     // the signal that ended it, else 0
  std::string scope;  // its transient scope, whose journal holds its output; empty when none
};

// The refusal a WinExec answer stands for, or nullopt when the start succeeded
// (above 31).
std::optional<RefusedStart> RefusalOf(unsigned winExecAnswer, std::string_view commandLine);

// The refusal of a start whose working directory does not exist.
RefusedStart MissingWorkingDirectory(std::string_view commandLine, std::string_view workingDirectory);

// The report of one refused start, as shown at once.
StartFailureReport ReportOf(const RefusedStart& refused, Language language);

// One line naming a refused start: its command line and what went wrong.
std::string RefusalLine(const RefusedStart& refused, Language language);

// One line naming a program that ended at its start: its command line, how it
// ended and where its journal is.
std::string EndedLine(const EndedAtStart& ended, Language language);

// A run's refused starts, and the programs that ended at their start, as its
// report lists them: the first few, a line each, and how many more there were;
// every one is in the system log. A run of thousands of refusals so keeps a box
// that fits the screen, and the memory of a few.
class RunRefusals {
 public:
  static constexpr std::size_t kListed = 10;

  void Add(RefusedStart refused);
  void Add(EndedAtStart ended);
  bool Empty() const { return listed_.empty() && ended_.empty(); }
  const std::vector<RefusedStart>& Listed() const { return listed_; }
  const std::vector<EndedAtStart>& Ended() const { return ended_; }
  long NotListed() const { return notListed_; }
  // The first refused program's error (not a missing association's), if any.
  std::optional<unsigned> FirstError() const { return firstError_; }

 private:
  bool Full() const { return listed_.size() + ended_.size() >= kListed; }

  std::vector<RefusedStart> listed_;
  std::vector<EndedAtStart> ended_;
  long notListed_ = 0;
  std::optional<unsigned> firstError_;
};

// The one report of a run's refused starts and programs that ended at their
// start (at least one), a line each, then how many more the system log holds. Its title names the first
// refused program's error; with only missing associations it is the application's.
StartFailureReport RunReport(const RunRefusals& refused, Language language);

}  // namespace kavelto
