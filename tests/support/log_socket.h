#pragma once
// A system log of a test's own: a datagram socket bound at a path, as the
// system log listens at /dev/log, and what syslog(3) sends it.

#include <chrono>
#include <string>

namespace kavelto::testing {

// A datagram socket bound at path; -1 when it cannot be made.
int BindLogSocket(const std::string& path);

// The next datagram on fd, or empty when none comes within timeout.
std::string ReceiveLogLine(int fd, std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace kavelto::testing
