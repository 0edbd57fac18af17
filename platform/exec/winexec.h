#pragma once
// Starting a program by its command line with a show state, as WinExec does.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exec/winexec_errors.h"

namespace platform {

// Show states as Windows numbers them.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;

// A command line as WinExec reads it before it starts anything.
struct ResolvedCommand {
  unsigned error = 0;  // a WinExec error number; 0 when there is a program to start
  // The host program (with a .bat file's shell, or the rest of a host command
  // from the host-program table), then the command line's arguments.
  std::vector<std::string> argv;
  std::size_t programWords = 0;  // how many of argv the program lookup gave
};

// Splits the command line into words (blanks separate, double quotes group) and
// looks the program up (see FindProgram). Arguments that are absolute DOS paths
// (a drive letter, a colon, a backslash) become host paths, except those of a
// host program named by its host path, which reach it as written.
ResolvedCommand ResolveCommandLine(std::string_view commandLine);

// Starts a resolved command detached, in the host folder of the current DOS
// directory, without a shell. A minimizing show state minimizes the program's
// first top-level window when it appears, where the desktop has a way to
// (iconify_watcher.h), also after the caller has ended; other show states leave
// the window to the program.
//
// The answer is above 31 on success (the program's process id, raised to 32 in a
// small process namespace), else a WinExec error number: 2 file not found,
// 3 path not found, 5 access denied, 8 out of memory, 11 not an executable.
unsigned StartResolvedCommand(const ResolvedCommand& command, int showState);

class UserScopes;

// A start as a caller that watches the program sees it.
struct StartedProgram {
  unsigned answer = 0;  // as StartResolvedCommand answers
  pid_t pid = -1;       // the program's process, when it started
  std::string scope;    // the transient scope that holds it, empty when none
};

// StartResolvedCommand, with the program's process. With scopes of a user
// manager (transient_scope.h), the program runs in a scope of its own, named
// after the file the command runs, from its first instruction on; where the
// journal takes programs' output, its output goes there through systemd-cat,
// which runs it in the same process under that name. A busy program's refusal
// to run is then its end with status 1 at its start, whose reason the journal
// holds.
StartedProgram StartWatchedCommand(const ResolvedCommand& command, int showState,
                                   UserScopes* scopes = nullptr);

// ResolveCommandLine, then StartResolvedCommand.
unsigned WinExec(std::string_view commandLine, int showState);

}  // namespace platform
