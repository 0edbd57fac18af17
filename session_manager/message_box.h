#pragma once
// A small X11 message box with an OK button, shown by a process of its own so
// that the session goes on meanwhile.

#include <sys/types.h>

#include <string>

namespace session_manager {

// Starts the box on $DISPLAY; the process ends when the user closes it, clicks OK
// or presses a key. -1 when there is no display to show it on.
pid_t ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace session_manager
