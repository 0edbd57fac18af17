#pragma once
// What a Kavelto program and kavelto-session agree on over XSMP besides the
// protocol itself.

#include <string_view>

namespace platform {

// The vendor string kavelto-session gives its clients; ExitWindows reads it to
// know whether the manager restarts and reboots itself.
inline constexpr std::string_view kSessionVendor = "Kavelto";

// The property a client sets before it asks for a global shutdown: the
// ExitWindows return code as decimal text (0, 66 restart, 67 reboot). Other
// managers ignore a property they do not know.
inline constexpr std::string_view kExitCodeProperty = "_KAVELTO_EXIT_CODE";

// The property a client inside a hosted desktop sets before it asks for a
// global shutdown: the SESSION_MANAGER of the desktop's own manager, which
// kavelto-session asks next, once its own clients have agreed.
inline constexpr std::string_view kDesktopManagerProperty = "_KAVELTO_DESKTOP_MANAGER";

// The properties kavelto-session gives a client that asks for them while its
// shutdown request runs: the program it waits for (empty when none), and the
// program that refused the last shutdown (empty when it cannot tell).
inline constexpr std::string_view kWaitingForProperty = "_KAVELTO_WAITING_FOR";
inline constexpr std::string_view kRefusedByProperty = "_KAVELTO_REFUSED_BY";

// The variable that names kavelto-session's manager (as SESSION_MANAGER does)
// to every program of the session, also inside a hosted desktop whose own
// manager SESSION_MANAGER names there.
inline constexpr std::string_view kKaveltoManagerVariable = "KAVELTO_SESSION_MANAGER";

}  // namespace platform
