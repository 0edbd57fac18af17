#pragma once
// What a run does before it starts an entry with conditions: waits out its
// delay after the previous start, then for the system tray, then for the
// network, each for at most its time-out, after which the entry starts anyway.
// Meanwhile the status line says what it waits for and for which entry, and
// the window takes input. The tray and the network are watched from the first
// entry that waits for them on.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common/language.h"
#include "app/launch/launch_view.h"
#include "app/startlist/program_entry.h"

namespace platform {
class NetworkWatch;
class TrayWatch;
}  // namespace platform

namespace kavelto {

// What else a run watches while it waits: the descriptors to wake for too,
// and what to do at each waking.
struct AlsoWatched {
  std::function<std::vector<int>()> descriptors;
  std::function<void()> onWake;
};

class EntryWaits {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kListed = 10;

  // The language is read as it is at each wait: the user may switch it meanwhile.
  EntryWaits(LaunchView& view, const Language& language);
  ~EntryWaits();

  // The run's start counts as the start before its first entry.
  void RunBegins() { lastStart_ = Clock::now(); }
  // Waits as the entry's conditions say, serving also meanwhile; each wait
  // that ran out is written to log and kept for the summary.
  void Await(const ProgramEntry& entry, const std::function<void(const std::string&)>& log,
             const AlsoWatched& also);
  // An entry was started (or refused): the next delay counts from now.
  void EntryStarted() { lastStart_ = Clock::now(); }

  bool NoneRanOut() const { return listed_.empty(); }
  // The summary's part: a heading, a line each, then how many more the
  // system log holds.
  std::string Section() const;

 private:
  // A wait that ran out, worded in the language of the summary.
  struct RanOutWait {
    std::string description;
    const Text* what;
    int seconds;
  };

  template <typename Watch>
  bool WaitFor(Watch& watch, Clock::time_point until, const AlsoWatched& also);
  void WaitOutDelay(const ProgramEntry& entry, const AlsoWatched& also);
  void Wait(std::vector<int> descriptors, Clock::time_point until, const AlsoWatched& also);
  void RanOut(const ProgramEntry& entry, const Text& what, int seconds,
              const std::function<void(const std::string&)>& log);
  std::string Shown(const Text& text, int seconds) const;
  std::string Line(const RanOutWait& wait) const;

  LaunchView& view_;
  const Language& language_;
  Clock::time_point lastStart_ = Clock::now();
  std::unique_ptr<platform::TrayWatch> tray_;
  std::unique_ptr<platform::NetworkWatch> network_;
  std::vector<RanOutWait> listed_;
  long notListed_ = 0;
};

}  // namespace kavelto
