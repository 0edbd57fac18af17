#pragma once
// Whether the program of a list entry already runs for this user, so that a run
// can pass over it.

#include <string>
#include <string_view>

namespace kavelto {

// The command line's program (for a document, the program [Extensions] opens
// it with) resolved to its host executable, and one of this user's processes
// running it. False when the program cannot be found.
bool AlreadyRunning(const std::string& windowsDirectory, std::string_view commandLine);

}  // namespace kavelto
