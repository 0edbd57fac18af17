#include "session_manager/session_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <stdexcept>

namespace session_manager {
namespace {

sigset_t SessionSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
  return set;
}

}  // namespace

SessionSignals::SessionSignals() {
  // A client that went away must not end the session's manager as it writes to it.
  signal(SIGPIPE, SIG_IGN);
  const sigset_t set = SessionSignalSet();
  sigprocmask(SIG_BLOCK, &set, nullptr);
  fd_ = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  if (fd_ < 0) throw std::runtime_error("cannot wait for signals");
}

SessionSignals::~SessionSignals() { close(fd_); }

bool SessionSignals::Read() {
  signalfd_siginfo info;
  while (read(fd_, &info, sizeof info) == sizeof info)
    if (info.ssi_signo != SIGCHLD) endRequested_ = true;
  return endRequested_;
}

}  // namespace session_manager
