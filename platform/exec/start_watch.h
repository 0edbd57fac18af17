#pragma once
// Watching programs just started for an end at their start: an exit with a
// status other than 0, or a signal, within a few seconds. A detached program is
// no child of its caller, so nothing would tell its caller how it ended. While
// a StartWatch lives the caller is a child subreaper: the program is adopted by
// it once its intermediate process has ended, and its end is read through a
// pidfd. When the caller ends, the programs still running go on to the next
// subreaper or to init, as any detached program does. A program that ended is
// reaped only when the watch ends: until then the journal still finds its
// cgroup (a transient scope's) when it takes the program's last lines.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/owned_fd.h"

namespace platform {

// How a watched program ended with a failure.
struct ProgramEnd {
  std::string label;  // as the caller named it to Watch
  std::string scope;  // as the caller named it to Watch
  int exitStatus = 0;
  int signal = 0;  // the signal that ended it, else 0
};

class StartWatch {
 public:
  using Clock = std::chrono::steady_clock;
  // A long run starts far more programs than there are descriptors to spare:
  // past this many watched at once, a program is not watched.
  static constexpr std::size_t kMostWatched = 128;

  // window: how long after its start a program is watched.
  explicit StartWatch(Clock::duration window);
  ~StartWatch();
  StartWatch(const StartWatch&) = delete;
  StartWatch& operator=(const StartWatch&) = delete;

  // Watches pid, a program started since this watch began, from now on. false
  // when it cannot be watched: too many are, or it is not adopted.
  bool Watch(pid_t pid, std::string label, std::string scope = {});

  // The failures of the programs that ended since the last call. A program
  // that ended, or whose window passed, is no longer watched.
  std::vector<ProgramEnd> TakeFailures();

  bool Watching() const { return !watched_.empty(); }
  bool Full() const { return watched_.size() + ended_.size() >= kMostWatched; }
  // When the last window ends; nullopt when nothing is watched.
  std::optional<Clock::time_point> End() const;
  // The pidfds of the programs watched: each becomes readable when its program ends.
  std::vector<int> Descriptors() const;

 private:
  struct Watched {
    OwnedFd pidfd;
    Clock::time_point until;
    std::string label;
    std::string scope;
  };

  void ReapEnded();

  Clock::duration window_;
  bool wasSubreaper_ = false;
  std::vector<Watched> watched_;
  std::vector<OwnedFd> ended_;  // pidfds of the programs that ended, not yet reaped
};

}  // namespace platform
