#pragma once
// A started program in a transient scope of its own, where a systemd user
// manager runs, the way desktops start theirs: the journal keeps what the
// program writes under the scope's name (journalctl --user -u NAME), with its
// end, and the desktop tells the program by it.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// app-kavelto-<program>-<random, in hex>.scope, the program's name escaped
// as systemd escapes a unit name's part, cut short to keep the name within a
// unit name's length.
std::string ScopeNameFor(std::string_view program, std::uint64_t random);

class UserScopes {
 public:
  // Finds the user manager on the session bus; without one, Hold does nothing.
  UserScopes();
  ~UserScopes();
  UserScopes(const UserScopes&) = delete;
  UserScopes& operator=(const UserScopes&) = delete;

  bool Available() const { return static_cast<bool>(bus_); }

  // Starts a scope named after program (a file name) that holds the process,
  // and waits for the manager to have moved it there. The scope's name, or
  // empty when there is no manager, it refused, or it did not answer in time.
  std::string Hold(pid_t process, std::string_view program);

 private:
  struct Bus;  // the session bus connection
  std::unique_ptr<Bus> bus_;
};

}  // namespace platform
