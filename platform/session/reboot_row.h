#pragma once
// Rebooting the machine through the host-program table: the row reboot= of the
// section [Session] of hostprog.ini, `systemctl reboot` when the row is missing
// or empty. Users and tests replace it there.

#include <string>
#include <vector>

namespace platform {

// The words of the reboot command.
std::vector<std::string> RebootCommand();

// Why the reboot command cannot start (its program is not there, or may not
// be run), in a sentence; empty when it can. Asked before the session ends,
// while the user can still be told.
std::string RebootRowProblem();

// Runs the reboot command and waits for it. Empty when it ran and succeeded,
// else what went wrong, in a sentence.
std::string RunRebootRow();

}  // namespace platform
