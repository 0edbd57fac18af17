#include "platform/profile/drive_map_file.h"

#include <climits>
#include <string>

#include "platform/dos/dos_paths.h"
#include "platform/profile/profile.h"

namespace platform {

// One snapshot: the file is found (or found missing) once, not once a letter.
void MapDrivesFromFile() {
  ProfileSnapshot file(kDriveMapFile);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (letter == 'C') continue;
    const std::string folder = file.GetString("Drives", std::string(1, letter), "", PATH_MAX);
    // A row that names no usable folder maps nothing, as a missing row.
    if (!folder.empty()) static_cast<void>(MapDrive(letter, folder));
  }
}

}  // namespace platform
