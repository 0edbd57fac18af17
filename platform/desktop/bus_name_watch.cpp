#include "platform/desktop/bus_name_watch.h"

#include <cstring>
#include <string>

namespace platform {

bool AddMatch(DBusConnection* bus, const char* rule) {
  DBusError error;
  dbus_error_init(&error);
  dbus_bus_add_match(bus, rule, &error);
  const bool added = !dbus_error_is_set(&error);
  dbus_error_free(&error);
  return added;
}

bool TakeSignals(DBusConnection* bus, const std::function<void(DBusMessage*)>& onSignal) {
  if (!dbus_connection_read_write(bus, 0)) return false;
  while (DBusMessage* message = dbus_connection_pop_message(bus)) {
    const BusMessage owned(message);
    if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_SIGNAL) onSignal(message);
  }
  return dbus_connection_get_is_connected(bus);
}

// The changes are asked for before the owner, so that none falls between.
BusNameWatch::BusNameWatch(BusConnection bus, const char* name) : bus_(std::move(bus)), name_(name) {
  if (!bus_) return;
  const std::string rule = "type='signal',sender='" DBUS_SERVICE_DBUS "',interface='" DBUS_INTERFACE_DBUS
                           "',member='NameOwnerChanged',arg0='" +
                           std::string(name) + "'";
  if (!AddMatch(bus_.get(), rule.c_str())) {
    bus_.reset();
    return;
  }
  owned_ = OwnerOf(bus_.get(), name).has_value();
}

bool BusNameWatch::Owned() {
  if (!bus_) return false;
  const bool connected = TakeSignals(bus_.get(), [this](DBusMessage* message) {
    const char* name = nullptr;
    const char* oldOwner = nullptr;
    const char* newOwner = nullptr;
    if (!dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameOwnerChanged") ||
        !dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &oldOwner,
                               DBUS_TYPE_STRING, &newOwner, DBUS_TYPE_INVALID) ||
        std::strcmp(name, name_) != 0)
      return;
    owned_ = *newOwner != '\0';
  });
  if (!connected) owned_ = false;
  return owned_;
}

int BusNameWatch::Descriptor() const {
  int descriptor = -1;
  if (!bus_ || !dbus_connection_get_unix_fd(bus_.get(), &descriptor)) return -1;
  return descriptor;
}

}  // namespace platform
