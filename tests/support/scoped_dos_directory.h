#pragma once
// Puts the process's DOS current drive and directory back as they were when the
// fixture was made: starting programs changes them.

#include <string>

#include "platform/dos/dos_paths.h"

namespace kavelto::testing {

class ScopedDosDirectory {
 public:
  ScopedDosDirectory() : drive_(std::string(1, platform::CurrentDrive())), directory_(platform::CurDir()) {}
  // A folder the test removed leaves its drive where it is.
  ~ScopedDosDirectory() {
    static_cast<void>(platform::ChDir(directory_));
    static_cast<void>(platform::ChDrive(drive_));
  }
  ScopedDosDirectory(const ScopedDosDirectory&) = delete;
  ScopedDosDirectory& operator=(const ScopedDosDirectory&) = delete;

 private:
  std::string drive_;
  std::string directory_;
};

}  // namespace kavelto::testing
