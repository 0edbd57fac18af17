#include "platform/system/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/system/windows_directory.h"

namespace platform {
namespace {

constexpr const char* kLockFileName = "kavelto.lock";

// The lock files this process holds, by device and inode, so that asking again
// for the same folder (under whatever name) answers from what is held. A forked
// child shares its parent's lock and inherits this table, so the table records
// the process that took each lock.
struct Holder {
  pid_t process;
  int descriptor;
};

struct HeldLocks {
  std::mutex mutex;
  std::map<std::pair<dev_t, ino_t>, Holder> holders;
};

HeldLocks& Held() {
  static HeldLocks held;
  return held;
}

}  // namespace

// The descriptor stays open, and so the lock held, until the process ends.
// O_CLOEXEC keeps programs this process starts from inheriting it: they would
// hold the lock after Kavelto ends and refuse its next start. Only a regular
// file is a lock: a symbolic link is not followed (it could make the file
// elsewhere), and a FIFO or device opens without waiting and is let go.
bool AcquireInstanceLock() {
  const std::string path = WindowsDirectoryHostPath() + "/" + kLockFileName;
  const int fd =
      open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) return true;  // no lock can be taken here: nothing shows another instance either
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return true;
  }
  HeldLocks& held = Held();
  std::lock_guard lock(held.mutex);
  const auto key = std::make_pair(info.st_dev, info.st_ino);
  if (const auto it = held.holders.find(key); it != held.holders.end() && it->second.process == getpid()) {
    close(fd);
    return true;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  if (const auto it = held.holders.find(key); it != held.holders.end()) close(it->second.descriptor);
  held.holders[key] = Holder{getpid(), fd};
  return true;
}

void ReleaseInstanceLocks() {
  HeldLocks& held = Held();
  std::lock_guard lock(held.mutex);
  for (const auto& [file, holder] : held.holders) close(holder.descriptor);
  held.holders.clear();
}

}  // namespace platform
