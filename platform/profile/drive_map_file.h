#pragma once
// Further drives, listed in the file drives.ini of the Windows directory, one
// line per drive letter in the section [Drives]:
//   [Drives]
//   D=/home/anna/projects
// C: is always the host's "/".

#include <string_view>

namespace platform {

inline constexpr std::string_view kDriveMapFile = "drives.ini";

// Maps the drives the file lists; a line for C:, or one whose folder is not an
// absolute host path, is passed over. A folder that does not exist makes a drive
// that is not ready. The program calls it once when it starts.
void MapDrivesFromFile();

}  // namespace platform
