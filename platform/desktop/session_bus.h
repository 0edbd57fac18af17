#pragma once
// A private connection to the user's session bus or the system bus (libdbus),
// and the message and call helpers the services on them share.

#include <dbus/dbus.h>

#include <memory>
#include <optional>
#include <string>

namespace platform {

struct BusConnectionCloser {
  void operator()(DBusConnection* connection) const {
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
  }
};
using BusConnection = std::unique_ptr<DBusConnection, BusConnectionCloser>;

struct BusMessageUnref {
  void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using BusMessage = std::unique_ptr<DBusMessage, BusMessageUnref>;

// The session bus when one is there (nullptr otherwise); a lost bus does not
// end the program.
BusConnection SessionBus();
// The system bus when one is there (nullptr otherwise).
BusConnection SystemBus();

// Sends call and waits up to waitMs for its reply; nullptr on an error reply
// or none.
BusMessage CallAndWait(DBusConnection* bus, DBusMessage* call, int waitMs);

// The unique name that owns name on the bus, if any.
std::optional<std::string> OwnerOf(DBusConnection* bus, const char* name);

}  // namespace platform
