/*
 * Opens private libdbus connections and makes blocking calls on them, turning failures into null
 * or nullopt. Error details are freed unread, so callers learn that something failed but not why.
 * Connections and messages are handed out in owning pointers that release them.
 */
#include "platform/desktop/session_bus.h"

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kOwnerWait = 5000;  // ms; the bus itself answers at once

// Without an address libdbus would try to start a bus through X11, which on
// Wayland means starting Xwayland: only a bus that is there is used.
bool SessionBusIsThere() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime && fs::exists(fs::path(runtime) / "bus");
}

// Private, because BusConnectionCloser closes the connection, which libdbus forbids for its shared
// ones.
BusConnection PrivateConnection(DBusBusType type) {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* connection = dbus_bus_get_private(type, &error);
  dbus_error_free(&error);
  if (!connection) return nullptr;
  // For bus connections libdbus by default exits the process when the connection drops.
  dbus_connection_set_exit_on_disconnect(connection, false);
  return BusConnection(connection);
}

}  // namespace

BusConnection SessionBus() {
  if (!SessionBusIsThere()) return nullptr;
  return PrivateConnection(DBUS_BUS_SESSION);
}

BusConnection SystemBus() { return PrivateConnection(DBUS_BUS_SYSTEM); }

// Blocks the calling thread; other messages that arrive meanwhile stay queued until the connection
// is dispatched.
BusMessage CallAndWait(DBusConnection* bus, DBusMessage* call, int waitMs) {
  DBusError error;
  dbus_error_init(&error);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, waitMs, &error);
  dbus_error_free(&error);
  return BusMessage(reply);
}

std::optional<std::string> OwnerOf(DBusConnection* bus, const char* name) {
  const BusMessage call(
      dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "GetNameOwner"));
  if (!call || !dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID))
    return std::nullopt;
  const BusMessage reply = CallAndWait(bus, call.get(), kOwnerWait);
  const char* owner = nullptr;
  DBusError error;
  dbus_error_init(&error);
  const bool got =
      reply && dbus_message_get_args(reply.get(), &error, DBUS_TYPE_STRING, &owner, DBUS_TYPE_INVALID);
  dbus_error_free(&error);
  if (!got || !owner) return std::nullopt;
  // owner points into reply, so the name, such as ":1.42", is copied before the reply is released.
  return std::string(owner);
}

}  // namespace platform
