#pragma once
// Whether the program of a list entry already runs for this user, so that a run
// can pass over it.

#include "app/launch/program_to_start.h"

namespace kavelto {

// One of this user's processes runs the host executable that starts (for a
// document, the program [Extensions] opens it with). False when the program
// cannot be found.
bool AlreadyRunning(const ProgramToStart& program);

}  // namespace kavelto
