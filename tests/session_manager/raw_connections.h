#pragma once
// Plain socket connections to a session manager's listener, for tests that
// attack it: idle ones, ones that send a few bytes and stop, and the same made
// by another user (nobody) in a child process.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace kavelto::testing {

// The host path of the listener that the SESSION_MANAGER value names
// ("unix/host:/tmp/.ICE-unix/123"); empty when it names none.
std::string ListenerPath(const std::string& sessionManager);

// Opens count connections to the listener and sends bytes on each.
class RawConnections {
 public:
  RawConnections(const std::string& listener, int count, const std::string& bytes);
  ~RawConnections();
  RawConnections(const RawConnections&) = delete;
  RawConnections& operator=(const RawConnections&) = delete;

  int Opened() const { return opened_; }
  // Waits until the manager has closed count of them (every one: all); false
  // on time-out.
  bool WaitUntilClosed(int count, std::chrono::milliseconds timeout);
  bool WaitUntilAllClosed(std::chrono::milliseconds timeout) { return WaitUntilClosed(opened_, timeout); }

 private:
  std::vector<int> fds_;  // those still open
  int opened_ = 0;
};

// The same from a child process that runs as nobody; the child ends when the
// manager has closed all of them, and is killed at the end otherwise.
class NobodysConnections {
 public:
  NobodysConnections(const std::string& listener, int count, const std::string& bytes);
  ~NobodysConnections();
  NobodysConnections(const NobodysConnections&) = delete;
  NobodysConnections& operator=(const NobodysConnections&) = delete;

  // How many the child could open.
  int Opened() const { return opened_; }
  bool WaitUntilAllClosed(std::chrono::milliseconds timeout);

 private:
  pid_t child_ = -1;
  int opened_ = 0;
};

// The processor time a process has used, user and system, in clock ticks.
long ProcessorTicks(pid_t process);

// Raises this process's limit of open files towards wanted (never above the
// hard limit); the limit it has afterwards.
long RaiseOpenFileLimit(long wanted);

}  // namespace kavelto::testing
