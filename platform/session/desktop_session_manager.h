#pragma once
// Ending the session through the desktop's own session manager on the session
// bus, where no XSMP manager of the session answers (a Wayland session, or one
// without SESSION_MANAGER): GNOME's, Xfce's, Plasma's or LXQt's.

#include <cstdint>
#include <functional>

namespace platform {

enum class DesktopExit {
  NoManager,  // no desktop session manager on the bus
  Refused,    // it refused, or a program cancelled the logout
  Agreed,     // the session is ending
};

// Asks the first desktop manager found on the bus to log out (0 and
// EW_RESTARTWINDOWS: no desktop offers more than a log-out after which the
// display manager starts the session again) or to reboot (EW_REBOOTSYSTEM,
// which the desktop asks of the system), without its own confirmation, and
// waits for the outcome; pump runs meanwhile.
DesktopExit AskDesktopSessionManager(std::uint32_t returnCode, const std::function<void()>& pump);

// Tells the first desktop manager found on the bus to log out, without its own
// confirmation, and returns once it took the request; false when none did.
// For a desktop whose programs were asked already.
bool StartDesktopLogOut();

}  // namespace platform
