#include "session_manager/desktop_refusal_watch.h"

namespace session_manager {
namespace {

constexpr const char* kService = "org.xfce.SessionManager";
constexpr const char* kManagerInterface = "org.xfce.Session.Manager";
constexpr const char* kShutdownCancelled = "ShutdownCancelled";
constexpr const char* kClientInterface = "org.xfce.Session.Client";
constexpr const char* kStateChanged = "StateChanged";
constexpr dbus_uint32_t kInteracting = 1;
constexpr int kCallWait = 2000;  // ms; the manager answers while it waits for its clients

// The file name of the program of a client object (its SmProgram); empty when
// the client is gone.
std::string ProgramOf(DBusConnection* bus, const char* client) {
  const platform::BusMessage call(
      dbus_message_new_method_call(kService, client, kClientInterface, "GetSmProperties"));
  const char* program = "Program";
  const char** names = &program;
  if (!call ||
      !dbus_message_append_args(call.get(), DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &names, 1, DBUS_TYPE_INVALID))
    return {};
  const platform::BusMessage reply = platform::CallAndWait(bus, call.get(), kCallWait);
  // a{sv}: {"Program": <"/usr/bin/mousepad">}
  DBusMessageIter entries, entry, value;
  if (!reply || !dbus_message_iter_init(reply.get(), &entries) ||
      dbus_message_iter_get_arg_type(&entries) != DBUS_TYPE_ARRAY)
    return {};
  dbus_message_iter_recurse(&entries, &entry);
  if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_DICT_ENTRY) return {};
  DBusMessageIter field;
  dbus_message_iter_recurse(&entry, &field);
  if (!dbus_message_iter_next(&field) || dbus_message_iter_get_arg_type(&field) != DBUS_TYPE_VARIANT)
    return {};
  dbus_message_iter_recurse(&field, &value);
  if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_STRING) return {};
  const char* text = nullptr;
  dbus_message_iter_get_basic(&value, &text);
  const std::string file(text);
  return file.substr(file.rfind('/') + 1);
}

std::string SignalRule(const char* interface, const char* member) {
  return std::string("type='signal',sender='") + kService + "',interface='" + interface + "',member='" +
         member + "'";
}

}  // namespace

DesktopRefusalWatch::DesktopRefusalWatch() : bus_(platform::SessionBus()) {
  if (!bus_) return;
  dbus_bus_add_match(bus_.get(), SignalRule(kClientInterface, kStateChanged).c_str(), nullptr);
  dbus_bus_add_match(bus_.get(), SignalRule(kManagerInterface, kShutdownCancelled).c_str(), nullptr);
}

void DesktopRefusalWatch::Read() {
  if (!bus_ || !dbus_connection_read_write(bus_.get(), 0)) return;
  while (DBusMessage* raw = dbus_connection_pop_message(bus_.get())) {
    const platform::BusMessage message(raw);
    // The save goes on after a cancel, and other clients may talk to their
    // users then: the one talking when it was cancelled is the refuser.
    if (dbus_message_is_signal(raw, kManagerInterface, kShutdownCancelled)) cancelled_ = true;
    dbus_uint32_t before = 0, now = 0;
    if (cancelled_ || !dbus_message_is_signal(raw, kClientInterface, kStateChanged) ||
        !dbus_message_get_args(raw, nullptr, DBUS_TYPE_UINT32, &before, DBUS_TYPE_UINT32, &now,
                               DBUS_TYPE_INVALID) ||
        now != kInteracting)
      continue;
    // Asked now: a client that cancelled may leave soon after.
    interacting_ = ProgramOf(bus_.get(), dbus_message_get_path(raw));
  }
}

std::string DesktopRefusalWatch::Refuser() {
  // A sender's messages come in order: once the manager has answered this
  // call, what it told before has come too (the cancel came by XSMP).
  if (bus_) {
    const platform::BusMessage ping(
        dbus_message_new_method_call(kService, "/org/xfce/SessionManager", DBUS_INTERFACE_PEER, "Ping"));
    if (ping) platform::CallAndWait(bus_.get(), ping.get(), kCallWait);
  }
  Read();
  return cancelled_ ? interacting_ : std::string();
}

}  // namespace session_manager
