/*
 * Runs a private dbus-daemon in a temporary folder and makes it the session bus of this process.
 * The constructor changes the environment only after a client has registered with the daemon, so a
 * failed start leaves the variable alone. The destructor restores the variable first, then ends
 * the daemon, then removes the folder with its socket.
 */
#include "tests/support/session_bus_daemon.h"

#include <dbus/dbus.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDaemon = "/usr/bin/dbus-daemon";

// Whether a client can connect and say hello, as every client does first.
bool TakesConnections(const std::string& address) {
  DBusError error;
  dbus_error_init(&error);
  // A private connection may be closed here; one that libdbus shares within the process must not
  // be.
  DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
  bool registered = false;
  if (connection) {
    registered = dbus_bus_register(connection, &error);
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
  }
  dbus_error_free(&error);
  return registered;
}

}  // namespace

bool SessionBusDaemon::Available() { return access(kDaemon, X_OK) == 0; }

SessionBusDaemon::SessionBusDaemon() {
  std::string folder = (fs::temp_directory_path() / "kavelto-bus-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw std::runtime_error("no folder for the session bus");
  folder_ = folder;
  address_ = "unix:path=" + (folder_ / "bus").string();
  daemon_ = std::make_unique<RunningProcess>(
      std::vector<std::string>{kDaemon, "--session", "--nofork", "--nopidfile", "--address=" + address_});
  // The daemon takes connections within a moment of its start, however loaded the machine.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!(fs::exists(folder_ / "bus") && TakesConnections(address_))) {
    if (std::chrono::steady_clock::now() > deadline) {
      // No destructor runs for an object whose constructor throws, so the folder has to be removed
      // here, once the daemon using it has ended.
      daemon_.reset();
      fs::remove_all(folder_);
      throw std::runtime_error("the session bus did not come up");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The flag tells a variable set to an empty string from an unset one.
  if (const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
    previous_ = previous;
    hadPrevious_ = true;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

SessionBusDaemon::~SessionBusDaemon() {
  if (hadPrevious_)
    setenv("DBUS_SESSION_BUS_ADDRESS", previous_.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  daemon_.reset();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

}  // namespace kavelto::testing
