#pragma once
// A file's bytes together with the stamp that tells whether it changed since.

#include <sys/stat.h>

#include <string>
#include <system_error>

namespace platform::profile {

// Identity and state of a file: a replaced file has a new inode, an edited one a
// new size or modification time.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedNs = 0;
  long long changedNs = 0;

  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& status);

struct FileContent {
  std::string bytes;
  FileStamp stamp;
};

// Reads the whole file; the stamp is that of the bytes read. The error is
// no_such_file_or_directory when the file is missing.
[[nodiscard]] std::error_code ReadFileContent(const std::string& hostPath, FileContent& content);

}  // namespace platform::profile
