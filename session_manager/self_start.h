#pragma once
// kavelto-session never starts itself: a shell or progman.exe that turns out
// to be kavelto-session (Debian's x-session-manager, when it is the default
// session) is refused, and so is a start inside a session of its own; either
// would start session after session until the machine ran out of processes.

#include <sys/types.h>

#include <optional>
#include <string_view>

namespace session_manager {

// Whether the program of the command line, found by WinExec's rules, is
// kavelto-session: by its name, or the very file this process runs.
bool StartsThisSession(std::string_view commandLine);

// The kavelto-session this process runs inside of, among its ancestors; nullopt
// when there is none.
std::optional<pid_t> EnclosingSession();

}  // namespace session_manager
