#include "platform/exec/host_programs.h"

#include "platform/exec/command_line.h"
#include "platform/profile/profile.h"

namespace platform {

std::vector<std::string> HostProgramFor(std::string_view windowsFileName) {
  constexpr std::string_view kSection = "Programs";
  constexpr std::size_t kLongestCommand = 1024;
  return SplitCommandLine(
      GetPrivateProfileString(kSection, windowsFileName, "", kLongestCommand, kHostProgramsFile));
}

}  // namespace platform
