/*
 * Builds the names of temporaries and clears a folder of abandoned ones. The sweep picks entries
 * by name alone, then lets the file lock decide whether each may go. Pattern and name test share
 * the same mark and suffix length, so they stay in step.
 */
#include "platform/profile/replace_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace platform::profile {
namespace {

constexpr std::string_view kMark = ".kavelto-";
constexpr std::size_t kUniquePartSize = 6;  // mkostemp's XXXXXX

// Removes the temporary if no process holds its lock, and if the name still
// names the file that was locked.
void RemoveIfStale(int folderFd, const char* name) {
  // O_NONBLOCK keeps a FIFO with such a name from hanging the sweep.
  const int fd = openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {
  }, named{};
  // The name is looked up again after locking, because a writer may have renamed its file away
  // since the open.
  if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
      named.st_dev == opened.st_dev) {
    unlinkat(folderFd, name, 0);
  }
  close(fd);
}

}  // namespace

std::string TemporaryPattern(const std::string& folder, std::string_view name) {
  return folder + "/." + std::string(name) + std::string(kMark) + std::string(kUniquePartSize, 'X');
}

bool IsTemporaryName(std::string_view fileName) {
  if (fileName.size() < 1 + 1 + kMark.size() + kUniquePartSize || fileName.front() != '.') return false;
  // The mark is located from the end, as NAME varies in length: ".a.kavelto-AB12CD" has 17
  // characters, the minimum, giving 17 - 6 - 9 = 2.
  const std::size_t markAt = fileName.size() - kUniquePartSize - kMark.size();
  return fileName.substr(markAt, kMark.size()) == kMark;
}

void RemoveStaleTemporaries(const std::string& folder) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
  if (!listing) return;
  while (const dirent* entry = readdir(listing.get())) {
    if (IsTemporaryName(entry->d_name)) RemoveIfStale(dirfd(listing.get()), entry->d_name);
  }
}

}  // namespace platform::profile
