#pragma once
// The previous-instance test: one lock per Windows directory, so one Kavelto runs
// per user, and tests with folders of their own never meet. The lock is kept in
// $XDG_RUNTIME_DIR/kavelto and as an abstract socket (instance_socket.h), both
// keyed by the Windows directory's resolved path, and in the Windows directory
// itself (kavelto.lock) where that can be written, so a Windows directory that
// cannot be written still refuses a second copy, with or without a runtime
// folder.

namespace platform {

// Takes the lock for the rest of the process's life. false when another running
// process holds it: a previous instance is running.
[[nodiscard]] bool AcquireInstanceLock();

// Gives up every lock this process holds, as if it had ended. For tests, so that
// each starts as a process that holds none.
void ReleaseInstanceLocks();

}  // namespace platform
