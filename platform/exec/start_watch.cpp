#include "platform/exec/start_watch.h"

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

// By its system call: the C library's header of this version declares it
// without C linkage.
int PidfdOpen(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

// The end of the program behind pidfd (si_pid 0 while it runs); nullopt when
// it is no child of this process.
std::optional<siginfo_t> EndOf(int pidfd, int flags) {
  siginfo_t info{};
  while (waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidfd), &info, WEXITED | WNOHANG | flags) !=
         0) {
    if (errno != EINTR) return std::nullopt;
  }
  return info;
}

bool Failed(const siginfo_t& ended) { return ended.si_code != CLD_EXITED || ended.si_status != 0; }

}  // namespace

StartWatch::StartWatch(Clock::duration window) : window_(window) {
  int previous = 0;
  if (prctl(PR_GET_CHILD_SUBREAPER, &previous) == 0) wasSubreaper_ = previous != 0;
  static_cast<void>(prctl(PR_SET_CHILD_SUBREAPER, 1));
}

// Programs adopted meanwhile that still run stay children: the caller ends soon
// after a run.
StartWatch::~StartWatch() {
  ReapEnded();
  static_cast<void>(prctl(PR_SET_CHILD_SUBREAPER, wasSubreaper_ ? 1 : 0));
}

void StartWatch::ReapEnded() {
  for (const OwnedFd& pidfd : ended_) static_cast<void>(EndOf(pidfd.Get(), 0));
  ended_.clear();
}

bool StartWatch::Watch(pid_t pid, std::string label, std::string scope) {
  if (Full()) ReapEnded();
  if (Full()) return false;
  OwnedFd pidfd(PidfdOpen(pid));
  // Only a child's end can be read: one that was not adopted is not watched.
  if (!pidfd.IsOpen() || !EndOf(pidfd.Get(), WNOWAIT)) return false;
  watched_.push_back({std::move(pidfd), Clock::now() + window_, std::move(label), std::move(scope)});
  return true;
}

std::vector<ProgramEnd> StartWatch::TakeFailures() {
  std::vector<ProgramEnd> failures;
  const Clock::time_point now = Clock::now();
  std::erase_if(watched_, [&](Watched& watched) {
    const std::optional<siginfo_t> ended = EndOf(watched.pidfd.Get(), WNOWAIT);
    if (!ended || ended->si_pid == 0) return !ended || now >= watched.until;
    ended_.push_back(std::move(watched.pidfd));
    if (Failed(*ended)) {
      const bool signalled = ended->si_code != CLD_EXITED;
      failures.push_back({std::move(watched.label), std::move(watched.scope),
                          signalled ? 0 : ended->si_status, signalled ? ended->si_status : 0});
    }
    return true;
  });
  return failures;
}

std::optional<StartWatch::Clock::time_point> StartWatch::End() const {
  if (watched_.empty()) return std::nullopt;
  return std::max_element(watched_.begin(), watched_.end(),
                          [](const Watched& a, const Watched& b) { return a.until < b.until; })
      ->until;
}

std::vector<int> StartWatch::Descriptors() const {
  std::vector<int> descriptors;
  for (const Watched& watched : watched_) descriptors.push_back(watched.pidfd.Get());
  return descriptors;
}

}  // namespace platform
