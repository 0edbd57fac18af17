#include "platform/network/default_route_watch.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace platform {
namespace {

OwnedFd RouteSocket(unsigned groups) {
  OwnedFd socket_(socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE));
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = groups;
  if (!socket_.IsOpen() || bind(socket_.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    return OwnedFd();
  return socket_;
}

// The kernel's messages and their attributes, each aligned to 4 bytes; read
// with copies, since the netlink macros are C casts.
constexpr std::size_t Aligned(std::size_t length) {
  return (length + NLMSG_ALIGNTO - 1) & ~std::size_t{NLMSG_ALIGNTO - 1};
}
constexpr std::size_t kMessageHeader = Aligned(sizeof(nlmsghdr));
constexpr std::size_t kAttributeHeader = Aligned(sizeof(rtattr));

template <typename Struct>
Struct Read(const char* data) {
  Struct value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

// The routing table of a route: its attribute when it has one, as tables past
// 255 do, else the field.
unsigned TableOf(const rtmsg& route, const char* attributes, std::size_t size) {
  while (size >= kAttributeHeader) {
    const auto attribute = Read<rtattr>(attributes);
    if (attribute.rta_len < kAttributeHeader || attribute.rta_len > size) break;
    if (attribute.rta_type == RTA_TABLE && attribute.rta_len >= kAttributeHeader + sizeof(unsigned))
      return Read<unsigned>(attributes + kAttributeHeader);
    const std::size_t step = std::min(Aligned(attribute.rta_len), size);
    attributes += step;
    size -= step;
  }
  return route.rtm_table;
}

bool IsDefaultRoute(const nlmsghdr& header, const char* payload, std::size_t size) {
  if (header.nlmsg_type != RTM_NEWROUTE || size < sizeof(rtmsg)) return false;
  const auto route = Read<rtmsg>(payload);
  const std::size_t skipped = std::min(Aligned(sizeof(rtmsg)), size);
  return route.rtm_dst_len == 0 && route.rtm_type == RTN_UNICAST &&
         TableOf(route, payload + skipped, size - skipped) == RT_TABLE_MAIN;
}

// Waits for the kernel's answer on a socket of its own, which it gives at once.
bool Readable(int descriptor) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(descriptor, &readable);
  timeval wait{5, 0};
  return select(descriptor + 1, &readable, nullptr, nullptr, &wait) > 0;
}

// Every route of the kernel, asked for once; nullopt when it could not be asked.
std::optional<bool> HasDefaultRoute() {
  const OwnedFd dump = RouteSocket(0);
  if (!dump.IsOpen()) return std::nullopt;
  struct {
    nlmsghdr header;
    rtmsg route;
  } request{};
  static_assert(sizeof request == kMessageHeader + sizeof(rtmsg));
  request.header.nlmsg_len = sizeof request;
  request.header.nlmsg_type = RTM_GETROUTE;
  request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  request.header.nlmsg_seq = 1;
  request.route.rtm_family = AF_UNSPEC;
  if (send(dump.Get(), &request, request.header.nlmsg_len, 0) < 0) return std::nullopt;
  bool found = false;
  char buffer[32768];
  for (;;) {
    const ssize_t got = recv(dump.Get(), buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR) && Readable(dump.Get())) continue;
    if (got <= 0) return std::nullopt;
    const char* message = buffer;
    for (auto size = static_cast<std::size_t>(got); size >= kMessageHeader;) {
      const auto header = Read<nlmsghdr>(message);
      if (header.nlmsg_len < kMessageHeader || header.nlmsg_len > size) return std::nullopt;
      if (header.nlmsg_type == NLMSG_DONE) return found;
      if (header.nlmsg_type == NLMSG_ERROR) return std::nullopt;
      found = found || IsDefaultRoute(header, message + kMessageHeader, header.nlmsg_len - kMessageHeader);
      const std::size_t step = std::min(Aligned(header.nlmsg_len), size);
      message += step;
      size -= step;
    }
  }
}

// Empties the socket of the changes; true when there were any, or when some
// were lost (the socket overflowed), which asks for the routes again too.
bool TakeChanges(int descriptor) {
  bool changed = false;
  char buffer[8192];
  for (;;) {
    const ssize_t got = recv(descriptor, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0 || (got < 0 && errno == ENOBUFS)) {
      changed = true;
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      return changed;
    }
  }
}

}  // namespace

// The changes are listened to before the routes are first asked for, so that
// none falls between.
DefaultRouteWatch::DefaultRouteWatch() : changes_(RouteSocket(RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE)) {}

bool DefaultRouteWatch::Present() {
  if (changes_.IsOpen() && TakeChanges(changes_.Get())) known_ = false;
  if (!known_) {
    const std::optional<bool> found = HasDefaultRoute();
    present_ = found.value_or(false);
    known_ = found.has_value() && changes_.IsOpen();
  }
  return present_;
}

}  // namespace platform
