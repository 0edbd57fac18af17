#pragma once
// Whether a name on a bus has an owner, told by the bus of every change
// (NameOwnerChanged) rather than asked again and again; and the reading of the
// signals a connection was sent, which every such watch does alike.

#include <dbus/dbus.h>

#include <functional>

#include "platform/desktop/session_bus.h"

namespace platform {

// Asks the bus for the signals that match rule; false when it refused.
[[nodiscard]] bool AddMatch(DBusConnection* bus, const char* rule);

// Reads what the bus sent meanwhile, without blocking, and hands each signal to
// onSignal in order; false once the connection is lost.
bool TakeSignals(DBusConnection* bus, const std::function<void(DBusMessage*)>& onSignal);

class BusNameWatch {
 public:
  // A null bus has no owner for any name.
  BusNameWatch(BusConnection bus, const char* name);

  // Takes in the changes the bus told of meanwhile, without blocking.
  bool Owned();
  // Readable when Owned may have changed; -1 without a bus.
  int Descriptor() const;
  DBusConnection* Bus() const { return bus_.get(); }

 private:
  BusConnection bus_;
  const char* name_;
  bool owned_ = false;
};

}  // namespace platform
