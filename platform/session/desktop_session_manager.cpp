/*
 * Ends the desktop session by D-Bus calls to whichever known session manager owns its name on the
 * session bus. A table holds what differs between the desktops: names, methods, arguments and how
 * a cancelled log-out shows. A full request finds the manager, asks about inhibitors where the
 * table says so, subscribes to the outcome, sends the call and then reads signals until the
 * session ends or a program cancels. The short form sends the log-out and stops at the manager's
 * reply.
 */
#include "platform/session/desktop_session_manager.h"

#include <array>
#include <string>
#include <vector>

#include "platform/desktop/session_bus.h"
#include "platform/session/exit_windows.h"

namespace platform {
namespace {

constexpr int kCallWait = 10'000;  // ms; a manager answers at once, the outcome comes later
constexpr int kReadWait = 50;      // ms between turns of the caller's pump

// One argument of a call: a boolean or an unsigned 32-bit number.
struct Argument {
  // A D-Bus type code, passed on to libdbus as it is; it decides how value is read.
  int type;
  dbus_uint32_t value;
};

struct Method {
  const char* name;
  std::vector<Argument> arguments;
};

struct DesktopManager {
  const char* service;
  const char* path;
  const char* interface;
  Method logout;
  Method reboot;
  // The signal the manager sends when a program cancelled; nullptr when it
  // sends none.
  const char* cancelled;
  // GNOME's inhibitors answer IsInhibited(1): a log-out is held.
  bool askInhibitors;
};

constexpr Argument kFalse{DBUS_TYPE_BOOLEAN, 0};
constexpr Argument kNoConfirmation{DBUS_TYPE_UINT32, 1};
constexpr dbus_uint32_t kLogoutInhibited = 1;

// The order is the order of search: when several of these names have an owner, the first entry is
// used.
const std::array<DesktopManager, 4>& DesktopManagers() {
  static const std::array<DesktopManager, 4> managers{{
      {"org.gnome.SessionManager",
       "/org/gnome/SessionManager",
       "org.gnome.SessionManager",
       {"Logout", {kNoConfirmation}},
       {"Reboot", {}},
       nullptr,
       true},
      // Logout(show_dialog, allow_save), Restart(allow_save): Xfce's restart
      // is the computer's.
      {"org.xfce.SessionManager",
       "/org/xfce/SessionManager",
       "org.xfce.Session.Manager",
       {"Logout", {kFalse, kFalse}},
       {"Restart", {kFalse}},
       "ShutdownCancelled",
       false},
      {"org.kde.Shutdown",
       "/Shutdown",
       "org.kde.Shutdown",
       {"logout", {}},
       {"logoutAndReboot", {}},
       "logoutCancelled",
       false},
      {"org.lxqt.session",
       "/LXQtSession",
       "org.lxqt.session",
       {"logout", {}},
       {"reboot", {}},
       nullptr,
       false},
  }};
  return managers;
}

BusMessage NewCall(const DesktopManager& manager, const char* method) {
  return BusMessage(dbus_message_new_method_call(manager.service, manager.path, manager.interface, method));
}

bool Append(DBusMessage* call, const std::vector<Argument>& arguments) {
  for (const Argument& argument : arguments) {
    // libdbus reads the argument through a pointer to a variable of the argument's own type, so a
    // boolean gets a dbus_bool_t of its own, holding 0 or 1.
    const dbus_bool_t flag = argument.value != 0;
    const void* value =
        argument.type == DBUS_TYPE_BOOLEAN ? static_cast<const void*>(&flag) : &argument.value;
    // Fails only when memory runs out; the call is then half filled and must not be sent, so both
    // callers give up.
    if (!dbus_message_append_args(call, argument.type, value, DBUS_TYPE_INVALID)) return false;
  }
  return true;
}

// Failing to get an answer counts as not inhibited: the log-out is then still requested, and the
// manager itself decides.
bool LogoutInhibited(DBusConnection* bus, const DesktopManager& manager) {
  const BusMessage call = NewCall(manager, "IsInhibited");
  if (!call || !Append(call.get(), {{DBUS_TYPE_UINT32, kLogoutInhibited}})) return false;
  const BusMessage reply = CallAndWait(bus, call.get(), kCallWait);
  dbus_bool_t inhibited = false;
  return reply &&
         dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_BOOLEAN, &inhibited, DBUS_TYPE_INVALID) &&
         inhibited;
}

// Calls the method and waits for its reply; whether the manager took it.
bool Call(DBusConnection* bus, const DesktopManager& manager, const Method& method) {
  const BusMessage call = NewCall(manager, method.name);
  return call && Append(call.get(), method.arguments) && CallAndWait(bus, call.get(), kCallWait);
}

// The result points into the static table, so it stays valid after the bus connection is closed.
const DesktopManager* ManagerOnTheBus(DBusConnection* bus) {
  for (const DesktopManager& manager : DesktopManagers())
    if (OwnerOf(bus, manager.service)) return &manager;
  return nullptr;
}

// Match rules go in before the request, so that no answer comes first.
void WatchOutcome(DBusConnection* bus, const DesktopManager& manager) {
  // arg0 limits the rule to this manager's name; without it the bus would report every program
  // that comes or goes.
  const std::string owner = std::string("type='signal',sender='") + DBUS_SERVICE_DBUS +
                            "',member='NameOwnerChanged',arg0='" + manager.service + "'";
  // With no error argument libdbus queues the rule without waiting for the bus. Messages leave in
  // order, so the rule still reaches the bus before the log-out call.
  dbus_bus_add_match(bus, owner.c_str(), nullptr);
  if (manager.cancelled) {
    const std::string cancelled =
        std::string("type='signal',interface='") + manager.interface + "',member='" + manager.cancelled + "'";
    dbus_bus_add_match(bus, cancelled.c_str(), nullptr);
  }
}

// An empty new owner means that the name was given up: from ":1.20" to "" the manager has left,
// from ":1.20" to ":1.31" another process has taken over and the session goes on.
bool ManagerLeft(DBusMessage* message, const DesktopManager& manager) {
  if (!dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameOwnerChanged")) return false;
  // These will point into the message and are valid only as long as it is.
  const char* name = nullptr;
  const char* oldOwner = nullptr;
  const char* newOwner = nullptr;
  return dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &oldOwner,
                               DBUS_TYPE_STRING, &newOwner, DBUS_TYPE_INVALID) &&
         std::string(name) == manager.service && *newOwner == '\0';
}

// The session ends when the manager leaves the bus or the bus itself goes.
DesktopExit WaitForOutcome(DBusConnection* bus, const DesktopManager& manager,
                           const std::function<void()>& pump) {
  for (;;) {
    // Waits at most kReadWait for traffic, which is also how long the pump can be kept waiting
    // here. false means that the connection is closed.
    if (!dbus_connection_read_write(bus, kReadWait)) return DesktopExit::Agreed;
    // One read may bring in several messages, so the queue is emptied before the next wait.
    while (DBusMessage* raw = dbus_connection_pop_message(bus)) {
      // A popped message belongs to the caller; the wrapper holds it through each of the returns
      // below.
      const BusMessage message(raw);
      if (dbus_message_is_signal(raw, DBUS_INTERFACE_LOCAL, "Disconnected") || ManagerLeft(raw, manager))
        return DesktopExit::Agreed;
      if (manager.cancelled && dbus_message_is_signal(raw, manager.interface, manager.cancelled))
        return DesktopExit::Refused;
    }
    if (pump) pump();
  }
}

}  // namespace

DesktopExit AskDesktopSessionManager(std::uint32_t returnCode, const std::function<void()>& pump) {
  const BusConnection bus = SessionBus();
  if (!bus) return DesktopExit::NoManager;
  const DesktopManager* manager = ManagerOnTheBus(bus.get());
  if (!manager) return DesktopExit::NoManager;
  // Asked before anything is sent, so a held log-out is refused with the session untouched.
  if (manager->askInhibitors && LogoutInhibited(bus.get(), *manager)) return DesktopExit::Refused;
  WatchOutcome(bus.get(), *manager);
  // Every code but EW_REBOOTSYSTEM logs out. A call that fails or gets no reply in time is
  // reported as a refusal, not as NoManager, so the caller does not turn to another manager.
  if (!Call(bus.get(), *manager, returnCode == EW_REBOOTSYSTEM ? manager->reboot : manager->logout))
    return DesktopExit::Refused;
  return WaitForOutcome(bus.get(), *manager, pump);
}

// Neither asks about inhibitors nor watches for the outcome: true says that the manager replied to
// the call, not that the session has ended.
bool StartDesktopLogOut() {
  const BusConnection bus = SessionBus();
  if (!bus) return false;
  const DesktopManager* manager = ManagerOnTheBus(bus.get());
  return manager && Call(bus.get(), *manager, manager->logout);
}

}  // namespace platform
