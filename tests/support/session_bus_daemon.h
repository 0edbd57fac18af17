#pragma once
// A session bus of one test's own: a real dbus-daemon on a socket in a fresh
// folder, with $DBUS_SESSION_BUS_ADDRESS pointing at it for the object's life.
// libdbus reads that address once a process: one such bus a test process.

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/running_process.h"

namespace kavelto::testing {

class SessionBusDaemon {
 public:
  // True when dbus-daemon is installed; tests skip without it.
  static bool Available();

  // Starts the bus and waits until it takes connections; throws when it does not.
  SessionBusDaemon();
  ~SessionBusDaemon();
  SessionBusDaemon(const SessionBusDaemon&) = delete;
  SessionBusDaemon& operator=(const SessionBusDaemon&) = delete;

  const std::string& address() const { return address_; }

 private:
  std::filesystem::path folder_;
  std::string address_;
  std::unique_ptr<RunningProcess> daemon_;
  std::string previous_;
  bool hadPrevious_ = false;
};

}  // namespace kavelto::testing
