#include "platform/profile/profile_path.h"

#include "platform/dos/dos_paths.h"
#include "platform/system/windows_directory.h"

namespace platform::profile {

std::optional<std::string> ProfileHostPath(std::string_view fileName) {
  if (fileName.find_first_of(":\\/") != std::string_view::npos) return DosPathToHost(fileName);
  return DosPathToHost(GetWindowsDirectory() + '\\' + std::string(fileName));
}

}  // namespace platform::profile
