#include "platform/system/instance_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace platform {
namespace {

// The sockets this process holds, by name. A forked child inherits the table
// and the descriptors, so each records the process that bound it.
struct Holder {
  pid_t process;
  int descriptor;
};

struct HeldSockets {
  std::mutex mutex;
  std::map<std::string, Holder> holders;
};

HeldSockets& Held() {
  static HeldSockets held;
  return held;
}

std::string SocketName(std::uint64_t windowsDirectoryKey) {
  char name[64];
  std::snprintf(name, sizeof name, "kavelto-instance/%u/%016llx", static_cast<unsigned>(getuid()),
                static_cast<unsigned long long>(windowsDirectoryKey));
  return name;
}

// An abstract address starts with a NUL and is as long as its name, no more.
socklen_t AbstractAddress(const std::string& name, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

// Whether the name is held by a process of this user, asked of the holder
// itself: its credentials come with the connection. A connection that cannot be
// made (a holder that does not listen, a full queue) proves nothing.
bool HeldBySameUser(const sockaddr_un& address, socklen_t length) {
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (probe < 0) return false;
  ucred peer{};
  socklen_t peerLength = sizeof peer;
  const bool same = connect(probe, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                    getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) == 0 &&
                    peer.uid == getuid();
  close(probe);
  return same;
}

}  // namespace

// The socket listens only so that a later copy can learn who holds the name;
// nothing is ever accepted. SOCK_CLOEXEC keeps started programs from holding
// the name after Kavelto ends.
InstanceSocket TakeInstanceSocket(std::uint64_t windowsDirectoryKey) {
  const std::string name = SocketName(windowsDirectoryKey);
  HeldSockets& held = Held();
  std::lock_guard lock(held.mutex);
  if (const auto it = held.holders.find(name); it != held.holders.end() && it->second.process == getpid())
    return InstanceSocket::Taken;
  sockaddr_un address;
  const socklen_t length = AbstractAddress(name, address);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return InstanceSocket::Unavailable;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || listen(fd, SOMAXCONN) != 0) {
    const bool inUse = errno == EADDRINUSE;
    close(fd);
    if (!inUse) return InstanceSocket::Unavailable;
    return HeldBySameUser(address, length) ? InstanceSocket::HeldByAnother : InstanceSocket::Unavailable;
  }
  if (const auto it = held.holders.find(name); it != held.holders.end()) close(it->second.descriptor);
  held.holders[name] = Holder{getpid(), fd};
  return InstanceSocket::Taken;
}

void ReleaseInstanceSockets() {
  HeldSockets& held = Held();
  std::lock_guard lock(held.mutex);
  for (const auto& [name, holder] : held.holders) close(holder.descriptor);
  held.holders.clear();
}

}  // namespace platform
