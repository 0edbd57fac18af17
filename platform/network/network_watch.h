#pragma once
// Whether the network is there, and what to wait on for it to come, by the
// first rule the host offers: NetworkManager on the system bus reports full
// global connectivity; without it, systemd-networkd reports the host
// routable; without either, the host has a default route. Each is watched
// (the bus's signals, the kernel's routing messages), not polled.

#include <memory>
#include <vector>

namespace platform {

class DefaultRouteWatch;

enum class NetworkRule { NetworkManager, Networkd, DefaultRoute };

class NetworkWatch {
 public:
  // Picks the rule by what runs now: a service that starts later is not looked for.
  NetworkWatch();
  ~NetworkWatch();
  NetworkWatch(const NetworkWatch&) = delete;
  NetworkWatch& operator=(const NetworkWatch&) = delete;

  NetworkRule Rule() const { return rule_; }
  // Takes in what was reported meanwhile, without blocking.
  bool Present();
  // Readable when Present may have changed; wait on them after Present.
  std::vector<int> Descriptors() const;

 private:
  class ServiceState;
  NetworkRule rule_ = NetworkRule::DefaultRoute;
  std::unique_ptr<ServiceState> service_;
  std::unique_ptr<DefaultRouteWatch> routes_;
};

}  // namespace platform
