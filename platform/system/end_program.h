#pragma once
// Ending the program at once: no window handler, no destructor of the caller's
// objects runs afterwards. Tests replace the way it ends.

#include <functional>

namespace platform {

[[noreturn]] void EndProgram(int exitCode);

// Replaces what EndProgram does, for tests. The replacement must not return
// (tests throw); if it does, the process ends anyway. An empty function restores
// the real ending.
void SetEndProgramHandler(std::function<void(int exitCode)> handler);

}  // namespace platform
