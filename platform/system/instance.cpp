#include "platform/system/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/state_resets.h"
#include "platform/system/instance_socket.h"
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

enum class Lock { Taken, HeldByAnother, Unavailable };

// The descriptor stays open, and so the lock held, until the process ends.
// O_CLOEXEC keeps programs this process starts from inheriting it: they would
// hold the lock after Kavelto ends and refuse its next start. Only a regular
// file is a lock: a symbolic link is not followed (it could make the file
// elsewhere), and a FIFO or device opens without waiting and is let go.
Lock TakeLockFile(const std::string& path) {
  const int fd =
      open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) return Lock::Unavailable;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return Lock::Unavailable;
  }
  HeldLocks& held = Held();
  std::lock_guard lock(held.mutex);
  const auto key = std::make_pair(info.st_dev, info.st_ino);
  if (const auto it = held.holders.find(key); it != held.holders.end() && it->second.process == getpid()) {
    close(fd);
    return Lock::Taken;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return Lock::HeldByAnother;
  }
  if (const auto it = held.holders.find(key); it != held.holders.end()) close(it->second.descriptor);
  held.holders[key] = Holder{getpid(), fd};
  return Lock::Taken;
}

// FNV-1a: a stable key for a folder's resolved path, the same in every build.
std::uint64_t PathHash(const std::string& path) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : path) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::optional<std::string> ResolvedPath(const std::string& folder) {
  char* resolved = realpath(folder.c_str(), nullptr);
  if (!resolved) return std::nullopt;
  std::string path(resolved);
  std::free(resolved);
  return path;
}

// The lock in the user's runtime folder for the Windows directory, keyed by its
// resolved path, so that it needs no write access to the Windows directory.
std::optional<std::string> RuntimeLockPath(std::uint64_t windowsDirectoryKey) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || *runtime != '/') return std::nullopt;
  const std::string folder = std::string(runtime) + "/kavelto";
  mkdir(folder.c_str(), 0700);
  char name[32];
  std::snprintf(name, sizeof name, "/%016llx.lock", static_cast<unsigned long long>(windowsDirectoryKey));
  return folder + name;
}

}  // namespace

// Three locks: one in the runtime folder and an abstract socket, which need
// nothing of the Windows directory (the socket not even a runtime folder), and
// one in the Windows directory itself, which meets a copy that runs with another
// runtime folder or in another network namespace. Any held by another process
// refuses.
bool AcquireInstanceLock() {
  const std::string windowsDirectory = WindowsDirectoryHostPath();
  if (const auto resolved = ResolvedPath(windowsDirectory)) {
    const std::uint64_t key = PathHash(*resolved);
    if (const auto runtimeLock = RuntimeLockPath(key)) {
      if (TakeLockFile(*runtimeLock) == Lock::HeldByAnother) return false;
    }
    if (TakeInstanceSocket(key) == InstanceSocket::HeldByAnother) return false;
  }
  return TakeLockFile(windowsDirectory + "/" + kLockFileName) != Lock::HeldByAnother;
}

void ReleaseInstanceLocks() {
  HeldLocks& held = Held();
  std::lock_guard lock(held.mutex);
  for (const auto& [file, holder] : held.holders) close(holder.descriptor);
  held.holders.clear();
  ReleaseInstanceSockets();
}
const StateReset kInstanceLocksReset(&ReleaseInstanceLocks);

}  // namespace platform
