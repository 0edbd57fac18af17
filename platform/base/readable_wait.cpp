#include "platform/base/readable_wait.h"

#include <poll.h>

#include <cerrno>

namespace platform {

void WaitUntilReadable(const std::vector<int>& descriptors, std::chrono::steady_clock::time_point until) {
  std::vector<pollfd> polled;
  for (const int fd : descriptors) polled.push_back({fd, POLLIN, 0});
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    const int ready = poll(polled.data(), polled.size(), static_cast<int>(left.count()));
    if (ready != 0 && !(ready < 0 && errno == EINTR)) return;
  }
}

}  // namespace platform
