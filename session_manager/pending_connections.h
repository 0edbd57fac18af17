#pragma once
// The connections the manager has accepted but that have not authenticated
// yet. libICE reads a message with blocking reads, so such a connection is
// handed to it only once a whole message waits in its socket: a peer that
// sends part of one cannot stall the manager. Each gets a few seconds to
// authenticate, and only a few are kept, so idle connections cannot use up
// the manager's descriptors: when one more comes, the one that has come least
// far (the oldest among them) leaves, so a flood of idle connections cannot
// push out a client in the middle of its setup.

#include <X11/ICE/ICElib.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

namespace session_manager {

class PendingConnections {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kMost = 32;
  static constexpr std::chrono::seconds kTimeToAuthenticate{5};

  enum class Next {
    Wait,  // part of a message has come: looked at again shortly
    Read,  // a whole message waits: libICE may read it
    Drop,  // the peer hung up, or sent what no setup message is
  };

  // Adds a connection; when kMost were already waiting, the one that has sent
  // the fewest messages (the oldest of them) leaves and is returned, for the
  // caller to close.
  std::optional<IceConn> Add(IceConn ice, Clock::time_point now);
  bool Contains(IceConn ice) const;
  void Remove(IceConn ice);

  // Whether its descriptor is to be polled: not while part of a message waits
  // (it would be readable all along).
  bool Polled(IceConn ice) const;
  // What to do with a connection that is readable (hungUp: the peer closed its
  // end) or whose time to look again came.
  Next Look(IceConn ice, bool hungUp, Clock::time_point now);

  // The connections whose time to look again came.
  std::vector<IceConn> DueForLook(Clock::time_point now) const;
  // The connections whose time to authenticate is out; they leave.
  std::vector<IceConn> TakeExpired(Clock::time_point now);
  // The first time something is due; nullopt without pending connections.
  std::optional<Clock::time_point> NextTime() const;

 private:
  struct Pending {
    IceConn ice;
    Clock::time_point deadline;
    std::optional<Clock::time_point> lookAgainAt;  // while part of a message waits
    std::optional<bool> peerIsMsbFirst;            // from its first message, the byte order
    int messagesRead = 0;
  };
  Pending* Find(IceConn ice);

  std::vector<Pending> pending_;  // oldest first
};

}  // namespace session_manager
