#pragma once
// Starting a program by its command line with a show state, as WinExec does.

#include <string_view>

#include "platform/exec/winexec_errors.h"

namespace platform {

// Show states as Windows numbers them.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;

// Splits the command line into words (blanks separate, double quotes group), looks
// the program up (see FindProgram) and starts it detached, in the host folder of
// the current DOS directory, without a shell. Arguments that are absolute DOS
// paths (a drive letter, a colon, a backslash) reach it as host paths. A
// minimizing show state iconifies the program's first top-level window when it
// appears on an X11 desktop, also after the caller has ended; other show states
// leave the window to the program.
//
// The answer is above 31 on success (the program's process id, raised to 32 in a
// small process namespace), else a WinExec error number: 2 file not found,
// 3 path not found, 5 access denied, 8 out of memory, 11 not an executable.
unsigned WinExec(std::string_view commandLine, int showState);

}  // namespace platform
