#pragma once
// An exclusive lock between processes over the profile writes in one folder.
// The folder is locked rather than the file because a write replaces the file:
// a lock on the old file would not hold back a writer that opened the new one.

#include <string>

namespace platform::profile {

class DirectoryLock {
 public:
  // Waits for the lock. Without one (the folder cannot be opened) the writes go
  // on unserialised, as they would on a system without locks.
  explicit DirectoryLock(const std::string& directory);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int fd_;
};

}  // namespace platform::profile
