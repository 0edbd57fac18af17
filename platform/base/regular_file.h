#pragma once
// Reading a file that outside hands may have put in place: only a regular file
// is read, opened without waiting (a FIFO without a writer would hold the
// reader up) and never as a controlling terminal, and never more of it than
// the reader can take (a device such as /dev/zero is endless).

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <system_error>

#include "platform/base/owned_fd.h"

namespace platform {

// Identity and state of a file: a replaced file has a new inode, an edited one a
// new size or modification time. An empty stamp is that of no file.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedNs = 0;
  long long changedNs = 0;

  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& status);

// Opens hostPath for reading when it is a regular file, and takes its status.
// The error is is_a_directory for a folder, invalid_argument for anything else
// that is not a regular file, else the open's own.
[[nodiscard]] std::error_code OpenRegularFile(const std::string& hostPath, OwnedFd& fd, struct stat& status);

struct RegularFileContent {
  std::string bytes;
  FileStamp stamp;  // of the file the bytes were read from
};

// Reads the whole regular file at hostPath, which may have grown since its
// size was taken. A file of more than maxBytes, or one that grows past them
// while it is read, is refused with file_too_large. On failure bytes is empty.
[[nodiscard]] std::error_code ReadRegularFile(const std::string& hostPath, std::size_t maxBytes,
                                              RegularFileContent& content);

}  // namespace platform
