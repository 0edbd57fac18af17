/*
 * Receives log messages as datagrams on a Unix socket: BindLogSocket returns a descriptor the
 * caller then owns, and ReceiveLogLine waits on it for one message.
 */
#include "tests/support/log_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace kavelto::testing {

int BindLogSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Leaves room for the terminating NUL: with a 108-byte sun_path, 107 characters fit.
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

std::string ReceiveLogLine(int fd, std::chrono::milliseconds timeout) {
  pollfd ready{fd, POLLIN, 0};
  // A timeout gives an empty string, just as an empty datagram does.
  if (poll(&ready, 1, static_cast<int>(timeout.count())) != 1) return {};
  char buffer[4096];
  const ssize_t size = recv(fd, buffer, sizeof buffer, 0);
  return size > 0 ? std::string(buffer, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace kavelto::testing
