#include "platform/network/network_watch.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/bus_name_watch.h"
#include "platform/desktop/session_bus.h"
#include "platform/network/default_route_watch.h"

namespace platform {
namespace {

constexpr int kPropertyWait = 5000;  // ms; a service on the bus answers at once

// A service that reports the network's state in one property of one object.
struct NetworkService {
  const char* busName;
  const char* path;
  const char* interface;
  const char* property;
  // Whether the property's value says the network is there.
  bool (*present)(DBusMessageIter& value);
};

bool FullConnectivity(DBusMessageIter& value) {
  constexpr dbus_uint32_t kFull = 4;  // NM_CONNECTIVITY_FULL
  if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_UINT32) return false;
  dbus_uint32_t connectivity = 0;
  dbus_message_iter_get_basic(&value, &connectivity);
  return connectivity == kFull;
}

bool Routable(DBusMessageIter& value) {
  if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_STRING) return false;
  const char* state = nullptr;
  dbus_message_iter_get_basic(&value, &state);
  return std::string_view(state) == "routable";
}

constexpr NetworkService kNetworkManager{"org.freedesktop.NetworkManager", "/org/freedesktop/NetworkManager",
                                         "org.freedesktop.NetworkManager", "Connectivity", FullConnectivity};
constexpr NetworkService kNetworkd{"org.freedesktop.network1", "/org/freedesktop/network1",
                                   "org.freedesktop.network1.Manager", "OperationalState", Routable};

// The value inside a variant.
std::optional<bool> PresentIn(DBusMessageIter& variant, const NetworkService& service) {
  if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_VARIANT) return std::nullopt;
  DBusMessageIter value;
  dbus_message_iter_recurse(&variant, &value);
  return service.present(value);
}

}  // namespace

// The state a service reports, read once and then from its PropertiesChanged
// signals, which carry the new value: no call between two waits, so nothing
// the bus sends stays unread behind the descriptor.
class NetworkWatch::ServiceState {
 public:
  ServiceState(BusConnection bus, const NetworkService& service) : bus_(std::move(bus)), service_(service) {
    const std::string rule =
        "type='signal',sender='" + std::string(service.busName) + "',path='" + service.path +
        "',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',arg0='" +
        service.interface + "'";
    if (AddMatch(bus_.get(), rule.c_str())) present_ = Read();
  }

  bool Present() {
    const bool connected = TakeSignals(
        bus_.get(), [this](DBusMessage* message) { present_ = ChangedValue(message).value_or(present_); });
    if (!connected) present_ = false;
    return present_;
  }
  int Descriptor() const {
    int descriptor = -1;
    return dbus_connection_get_unix_fd(bus_.get(), &descriptor) ? descriptor : -1;
  }

 private:
  bool Read() {
    const BusMessage call(dbus_message_new_method_call(service_.busName, service_.path,
                                                       "org.freedesktop.DBus.Properties", "Get"));
    if (!call || !dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &service_.interface,
                                           DBUS_TYPE_STRING, &service_.property, DBUS_TYPE_INVALID))
      return false;
    const BusMessage reply = CallAndWait(bus_.get(), call.get(), kPropertyWait);
    DBusMessageIter variant;
    if (!reply || !dbus_message_iter_init(reply.get(), &variant)) return false;
    return PresentIn(variant, service_).value_or(false);
  }

  // The new value a PropertiesChanged signal (interface, changed values, names
  // of values now unknown) gives for the property, if any.
  std::optional<bool> ChangedValue(DBusMessage* message) {
    DBusMessageIter args;
    if (!dbus_message_is_signal(message, "org.freedesktop.DBus.Properties", "PropertiesChanged") ||
        !dbus_message_iter_init(message, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_STRING)
      return std::nullopt;
    const char* interface = nullptr;
    dbus_message_iter_get_basic(&args, &interface);
    if (std::strcmp(interface, service_.interface) != 0 || !dbus_message_iter_next(&args) ||
        dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY)
      return std::nullopt;
    DBusMessageIter changed;
    for (dbus_message_iter_recurse(&args, &changed);
         dbus_message_iter_get_arg_type(&changed) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&changed)) {
      DBusMessageIter entry;
      dbus_message_iter_recurse(&changed, &entry);
      const char* name = nullptr;
      if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
      dbus_message_iter_get_basic(&entry, &name);
      if (std::strcmp(name, service_.property) == 0 && dbus_message_iter_next(&entry))
        return PresentIn(entry, service_);
    }
    return std::nullopt;
  }

  BusConnection bus_;
  const NetworkService& service_;
  bool present_ = false;
};

NetworkWatch::NetworkWatch() {
  BusConnection bus = SystemBus();
  for (const auto& [service, rule] : {std::pair{&kNetworkManager, NetworkRule::NetworkManager},
                                      std::pair{&kNetworkd, NetworkRule::Networkd}}) {
    if (bus && OwnerOf(bus.get(), service->busName)) {
      rule_ = rule;
      service_ = std::make_unique<ServiceState>(std::move(bus), *service);
      return;
    }
  }
  routes_ = std::make_unique<DefaultRouteWatch>();
}

NetworkWatch::~NetworkWatch() = default;

bool NetworkWatch::Present() { return service_ ? service_->Present() : routes_->Present(); }

std::vector<int> NetworkWatch::Descriptors() const {
  const int descriptor = service_ ? service_->Descriptor() : routes_->Descriptor();
  if (descriptor < 0) return {};
  return {descriptor};
}

}  // namespace platform
