/*
 * Looks at the file's own mode bits first and then asks the system about the effective user;
 * ENOENT from either step counts as no error.
 */
#include "platform/dos/write_protection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

std::error_code ErrorOrNone(int error) {
  return error == ENOENT ? std::error_code() : std::error_code(error, std::generic_category());
}

}  // namespace

std::error_code WriteProtection(const std::string& hostPath) {
  struct stat info {};
  if (lstat(hostPath.c_str(), &info) != 0) return ErrorOrNone(errno);
  constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
  // lstat describes a symbolic link itself, so links skip this test and faccessat below judges
  // their target.
  if (S_ISREG(info.st_mode) && (info.st_mode & kAnyWriteBit) == 0)
    return std::make_error_code(std::errc::permission_denied);
  if (faccessat(AT_FDCWD, hostPath.c_str(), W_OK, AT_EACCESS) != 0) return ErrorOrNone(errno);
  return {};
}

}  // namespace platform
