#pragma once
// Whether the host has a default route, in IPv4 or IPv6, and what to wait on
// for one to come: the kernel's routing messages (rtnetlink), to which the
// watch listens, and which it asks for the routes again after each change.

#include "platform/base/owned_fd.h"

namespace platform {

class DefaultRouteWatch {
 public:
  DefaultRouteWatch();

  // Takes in the changes the kernel reported meanwhile, without blocking; true
  // when the main routing table has a unicast default route.
  bool Present();
  // Readable when Present may have changed; -1 when the kernel could not be asked.
  int Descriptor() const { return changes_.Get(); }

 private:
  OwnedFd changes_;
  bool known_ = false;  // present_ answers the routes since the last change
  bool present_ = false;
};

}  // namespace platform
