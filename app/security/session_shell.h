#pragma once
// Whether this run is the session's shell: only then does the password prompt
// start the saved shell, and does giving up end the session.

namespace kavelto {

// True when kavelto-session started this program as the shell that SYSTEM.INI
// names; false when the user started it in a session (from a desktop, a
// terminal or the desktop's autostart), or any program started it. Call it
// once, before the program starts anything: the session's mark is taken out of
// the environment.
bool StartedAsSessionShell();

}  // namespace kavelto
