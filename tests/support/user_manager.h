#pragma once
// A systemd user manager (systemd --user) with a journal, of one test's own,
// for the tests of programs started in transient scopes. systemd runs a user
// manager only on a system it booted (it looks for /run/systemd/system) and
// only in a cgroup it may manage, laid out as logind lays a user's out, which is
// also how journald tells a user's units apart. So the test process takes a
// mount namespace of its own, with its own /run/systemd and journal folders;
// journald runs there as root, the manager as nobody in a cgroup delegated to
// nobody, with the session bus it starts itself (dbus-user-session); and the
// test process moves to a sibling cgroup of the manager's, as a program of the
// user's session would be. One a test process.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kavelto::testing {

class UserManager {
 public:
  // Why no manager can run here (not root, no systemd, no cgroup hierarchy a
  // manager can use), or empty.
  static std::string WhyUnavailable();

  // Starts journald and the manager in folder (which becomes nobody's) and
  // waits until both are ready; failures are the test's.
  explicit UserManager(const std::filesystem::path& folder);
  ~UserManager();
  UserManager(const UserManager&) = delete;
  UserManager& operator=(const UserManager&) = delete;

  // For the check run as nobody: points the environment at the manager's
  // runtime folder and session bus, and waits until the manager is on the bus.
  // false when it did not come in time.
  [[nodiscard]] bool UseAsClient() const;

  // The messages the journal holds of the user unit, once it holds count of
  // them (at most a minute); also for the check run as nobody.
  std::vector<std::string> JournalOf(const std::string& unit, std::size_t count) const;

 private:
  void StartAll();
  void EnterOwnNamespace();
  void MakeCgroups();
  void StartJournal();
  void StartManager();

  std::filesystem::path folder_;
  std::filesystem::path runtime_;
  std::vector<std::filesystem::path> cgroupBases_;      // one a hierarchy
  std::vector<std::filesystem::path> originalCgroups_;  // of this process, to go back to
  pid_t journal_ = -1;
  pid_t manager_ = -1;
};

}  // namespace kavelto::testing
