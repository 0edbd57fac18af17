#pragma once
// Knowing kavelto-session when a host program turns out to be it: Debian's
// x-session-manager, say, when the administrator made it the default session.
// Started as the session's own desktop it would start itself without end.

#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kSessionProgramName = "kavelto-session";

// Whether the host file at path is kavelto-session: the file it resolves to,
// through every symbolic link (an alternative is two), bears its name.
bool IsKaveltoSession(const std::string& hostPath);

}  // namespace platform
