/*
 * Tests a path by changing to it: first the drive, when its two-character prefix differs from the
 * program's, then the directory.
 */
#include "app/ui/entry_dialogs/directory_exists.h"

#include "platform/dos/dos_paths.h"

namespace kavelto {

bool DirectoryExists(std::string_view path, std::string_view programDirectory) {
  // A path shorter than two characters gives a shorter prefix here and does not throw.
  const std::string_view drive = path.substr(0, 2);
  if (drive != programDirectory.substr(0, 2) && !platform::ChDrive(drive)) return false;
  return platform::ChDir(path);
}

}  // namespace kavelto
