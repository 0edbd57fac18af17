#pragma once
// The programs of the session: every process below kavelto-session. It is a
// child subreaper, so programs started detached (whose parents ended) are
// adopted by it and still count.

#include <sys/types.h>

#include <set>
#include <vector>

namespace session_manager {

// Makes this process the subreaper of its descendants. false when the kernel
// refuses.
bool BecomeSubreaper();

// The parent of a process, read from /proc; -1 when it cannot be read.
pid_t ParentOf(pid_t process);

// Reaps every ended child, without waiting; their process ids.
std::vector<pid_t> ReapEndedChildren();

// The processes below this one, read from /proc, ended ones not yet reaped
// among them.
std::vector<pid_t> Descendants();

// Whether this process has a child, ended ones not yet reaped among them.
bool HasChildren();

// Whether any program of the session runs, not counting the processes in
// ignored (the manager's own message boxes).
bool AnyProgramRuns(const std::set<pid_t>& ignored);

}  // namespace session_manager
