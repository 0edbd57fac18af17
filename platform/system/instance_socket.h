#pragma once
// The previous-instance lock that needs no folder at all: an abstract unix
// socket whose name holds the user and a hash of the Windows directory's
// resolved path. The name is the process's while the socket is open, the system
// frees it when the process ends, and a read-only Windows directory without a
// runtime folder still refuses a second copy.

#include <cstdint>

namespace platform {

enum class InstanceSocket { Taken, HeldByAnother, Unavailable };

// Binds the name for the rest of the process's life (asking again in the holder
// answers Taken). HeldByAnother only when another process of the same user
// holds it: a name taken by another user's process holds nobody back, so no one
// can keep a user's copy from starting by taking its name first.
// windowsDirectoryKey is a hash of the Windows directory's resolved path.
InstanceSocket TakeInstanceSocket(std::uint64_t windowsDirectoryKey);

// Closes every socket this process holds, as if it had ended. For tests.
void ReleaseInstanceSockets();

}  // namespace platform
