#pragma once
// Whether a window's process is the started program or one of its descendants:
// a program is started in a session of its own, which its children inherit.

#include <unistd.h>

namespace platform {

inline bool IsOfSession(pid_t process, pid_t session) { return process > 0 && getsid(process) == session; }

}  // namespace platform
