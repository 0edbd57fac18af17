#include "platform/dos/drive_map_file.h"

#include <climits>
#include <string>

#include "platform/dos/dos_paths.h"
#include "platform/profile/profile.h"

namespace platform {

void MapDrivesFromFile() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (letter == 'C') continue;
    const std::string folder =
        GetPrivateProfileString("Drives", std::string(1, letter), "", PATH_MAX, kDriveMapFile);
    if (!folder.empty()) MapDrive(letter, folder);
  }
}

}  // namespace platform
