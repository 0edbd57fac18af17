#pragma once
// Ending the session, as ExitWindows does: every program of the session is asked
// whether it may end before anything ends.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

inline constexpr std::uint32_t EW_RESTARTWINDOWS = 0x42;
inline constexpr std::uint32_t EW_REBOOTSYSTEM = 0x43;

// Serves the caller's own windows while the session's programs answer (its
// toolkit's session connection is asked too). It should return soon.
using MessagePump = std::function<void()>;

// What the caller hears while the request runs, and after a refusal.
struct ExitWindowsProgress {
  MessagePump pump;
  // The program the session waits for, at each change; empty when it waits
  // for none it can name.
  std::function<void(const std::string& program)> waitingFor;
  // Set on a refusal: the program that refused, when the session can tell.
  std::string refusedBy;
};

// Asks the session manager for a global shutdown in which every program may
// interact (an editor may ask its own "save?") and may cancel: kavelto-session
// when KAVELTO_SESSION_MANAGER names one that answers (which then asks a
// desktop it hosts through the desktop's own manager), else the one that
// SESSION_MANAGER names, or, where that is unset or the session is Wayland's,
// the desktop's own manager on the session bus first. Returns 0 when one cancelled, when there is no session
// manager, or when the request fails; nothing has ended then. When every program agreed the session ends and
// the call does not return: the program ends.
//
// returnCode 0 ends the session, EW_RESTARTWINDOWS starts its shell again and
// EW_REBOOTSYSTEM reboots through the host-program table's reboot row.
// kavelto-session does both itself; under another desktop's manager a restart
// ends the session like 0, and the reboot row runs here once the session has
// agreed to end. reserved is ignored, as Windows ignores it.
int ExitWindows(std::uint32_t returnCode, std::uint16_t reserved, ExitWindowsProgress& progress);

}  // namespace platform
