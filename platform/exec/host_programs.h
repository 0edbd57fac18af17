#pragma once
// The host command that stands in for a Windows program the host does not have,
// from the host-program table hostprog.ini (platform/system/host_programs_file.h).

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/host_programs_file.h"

namespace platform {

// The words of the host command that stands in for a Windows program's file name
// (any letter case); empty when the name is not in the table or maps to nothing.
std::vector<std::string> HostProgramFor(std::string_view windowsFileName);

}  // namespace platform
