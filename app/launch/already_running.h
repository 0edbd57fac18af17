#pragma once
// Whether the program of a list entry already runs for this user, so that a run
// can pass over it.

#include <vector>

#include "app/launch/program_to_start.h"

namespace kavelto {

// One of this user's processes runs the host executable that starts (for a
// document, the program [Extensions] opens it with) with the same arguments,
// other than the processes this run started and theirs. False when the program
// cannot be found.
bool AlreadyRunning(const ProgramToStart& program, const std::vector<int>& startedThisRun);

}  // namespace kavelto
