#pragma once
// The previous-instance test: one lock per Windows directory, so one Kavelto runs
// per user, and tests with folders of their own never meet.

namespace platform {

// Takes the lock for the rest of the process's life. false when another running
// process holds it: a previous instance is running.
bool AcquireInstanceLock();

// Gives up every lock this process holds, as if it had ended. For tests, so that
// each starts as a process that holds none.
void ReleaseInstanceLocks();

}  // namespace platform
