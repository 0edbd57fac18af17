#pragma once
// Whether a program already runs for this user: the host executable a command
// line starts, and the user's processes that run it.

#include <optional>
#include <string>
#include <vector>

#include "platform/exec/winexec.h"

namespace platform {

struct HostCommand {
  std::string executable;              // host path
  std::vector<std::string> arguments;  // what follows it
};

// The host file a resolved command line runs and its arguments: the program, a
// .bat file's script, or the program that env starts. nullopt when WinExec
// would not find it.
std::optional<HostCommand> HostCommandOf(const ResolvedCommand& command);

// True when a process of this user other than this one runs the executable
// with the same arguments, as its program or, for a script, as the script its
// interpreter reads; processes startedHere, and those they started, do not
// count.
[[nodiscard]] bool IsRunningForThisUser(const HostCommand& command, const std::vector<int>& startedHere = {});

}  // namespace platform
