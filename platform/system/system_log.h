#pragma once
// The system log (syslog), where a run that nobody watches leaves its trace.

#include <string_view>

namespace platform {

// Writes one warning line, tagged "kavelto" with the process id, to the user
// facility of the system log. A log that is not there loses the line silently.
void WriteSystemLog(std::string_view message);

}  // namespace platform
