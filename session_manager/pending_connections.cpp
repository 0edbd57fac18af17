#include "session_manager/pending_connections.h"

#include <X11/ICE/ICE.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdint>

namespace session_manager {
namespace {

using namespace std::chrono_literals;

// An ICE message: an 8-byte header whose last four bytes, in the peer's byte
// order, count the 8-byte units that follow.
constexpr std::size_t kHeaderSize = 8;
// No message of the connection setup (vendor, release, the names of the
// authentication protocols, a cookie) comes near this.
constexpr std::uint64_t kLongestSetupMessage = 64 * 1024;
constexpr auto kLookAgainAfter = 20ms;

std::uint64_t BodySize(const unsigned char (&header)[kHeaderSize], bool msbFirst) {
  std::uint32_t units = 0;
  for (int i = 0; i < 4; ++i) units = units << 8 | header[msbFirst ? 4 + i : 7 - i];
  return std::uint64_t{8} * units;
}

// The bytes waiting in the socket; -1 when it cannot tell.
long Queued(int fd) {
  int queued = 0;
  return ioctl(fd, FIONREAD, &queued) == 0 ? queued : -1;
}

}  // namespace

std::optional<IceConn> PendingConnections::Add(IceConn ice, Clock::time_point now) {
  std::optional<IceConn> leaving;
  if (pending_.size() >= kMost) {
    const auto least =
        std::min_element(pending_.begin(), pending_.end(),
                         [](const Pending& a, const Pending& b) { return a.messagesRead < b.messagesRead; });
    leaving = least->ice;
    pending_.erase(least);
  }
  pending_.push_back({ice, now + kTimeToAuthenticate, std::nullopt, std::nullopt, 0});
  return leaving;
}

PendingConnections::Pending* PendingConnections::Find(IceConn ice) {
  const auto found =
      std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.ice == ice; });
  return found == pending_.end() ? nullptr : &*found;
}

bool PendingConnections::Contains(IceConn ice) const {
  return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.ice == ice; });
}

void PendingConnections::Remove(IceConn ice) {
  std::erase_if(pending_, [&](const Pending& p) { return p.ice == ice; });
}

bool PendingConnections::Polled(IceConn ice) const {
  const auto found =
      std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.ice == ice; });
  return found == pending_.end() || !found->lookAgainAt;
}

PendingConnections::Next PendingConnections::Look(IceConn ice, bool hungUp, Clock::time_point now) {
  Pending* pending = Find(ice);
  if (pending == nullptr) return Next::Read;
  const int fd = IceConnectionNumber(ice);
  const long queued = Queued(fd);
  // Readable with nothing queued: the peer closed its end.
  if (queued <= 0) return Next::Drop;
  std::uint64_t needed = kHeaderSize;
  if (static_cast<std::size_t>(queued) >= kHeaderSize) {
    unsigned char header[kHeaderSize];
    if (recv(fd, header, sizeof header, MSG_PEEK | MSG_DONTWAIT) != static_cast<ssize_t>(kHeaderSize))
      return Next::Drop;
    if (!pending->peerIsMsbFirst) {
      // The first message gives the peer's byte order and has no body; libICE
      // refuses a connection that starts otherwise.
      pending->peerIsMsbFirst = header[2] == IceMSBfirst;
    } else {
      needed += BodySize(header, *pending->peerIsMsbFirst);
    }
    if (needed > kLongestSetupMessage) return Next::Drop;
  }
  if (static_cast<std::uint64_t>(queued) >= needed) {
    pending->lookAgainAt.reset();
    ++pending->messagesRead;
    return Next::Read;
  }
  if (hungUp) return Next::Drop;
  pending->lookAgainAt = now + kLookAgainAfter;
  return Next::Wait;
}

std::vector<IceConn> PendingConnections::DueForLook(Clock::time_point now) const {
  std::vector<IceConn> due;
  for (const Pending& pending : pending_)
    if (pending.lookAgainAt && *pending.lookAgainAt <= now) due.push_back(pending.ice);
  return due;
}

std::vector<IceConn> PendingConnections::TakeExpired(Clock::time_point now) {
  std::vector<IceConn> expired;
  for (const Pending& pending : pending_)
    if (pending.deadline <= now) expired.push_back(pending.ice);
  std::erase_if(pending_, [&](const Pending& p) { return p.deadline <= now; });
  return expired;
}

std::optional<PendingConnections::Clock::time_point> PendingConnections::NextTime() const {
  std::optional<Clock::time_point> next;
  for (const Pending& pending : pending_) {
    const auto due =
        pending.lookAgainAt ? std::min(*pending.lookAgainAt, pending.deadline) : pending.deadline;
    if (!next || due < *next) next = due;
  }
  return next;
}

}  // namespace session_manager
