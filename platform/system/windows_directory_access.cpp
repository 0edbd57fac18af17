/*
 * Asks the system, with the process's effective ids, for the write and search permissions that
 * creating files in a folder takes.
 */
#include "platform/system/windows_directory_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/system/windows_directory.h"

namespace platform {

bool CanWriteWindowsDirectory() {
  const std::string folder = WindowsDirectoryHostPath();
  return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace platform
