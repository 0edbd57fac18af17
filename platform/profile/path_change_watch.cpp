#include "platform/profile/path_change_watch.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace platform::profile {
namespace {

// The watches stay once made: a folder's first watch marks every name cached
// in it, which takes long in a large folder, and watching it again costs next
// to nothing. What comes between two reads waits in the kernel's queue, which
// is bounded (an overflow is one more event).
constexpr std::uint32_t kFileChanges = IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW;
// A folder changes what a path leads to when a name in it comes or goes, or
// its access rights change.
constexpr std::uint32_t kFolderChanges = IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                         IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW | IN_ONLYDIR;

// The filesystems of local disks and memory, where every change goes through
// this kernel and so is reported; a network or user-space filesystem can
// change with no event here.
bool ReportsEveryChange(const std::string& path) {
  struct statfs filesystem {};
  if (statfs(path.c_str(), &filesystem) != 0) return false;
  switch (static_cast<std::uint32_t>(filesystem.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

// "/", then each folder down to the file, then the file: a folder watched
// before the name below it reports that name's replacement.
std::vector<std::string> PathsDownTo(const std::string& hostPath) {
  std::vector<std::string> paths{"/"};
  for (std::size_t slash = hostPath.find('/', 1); slash != std::string::npos;
       slash = hostPath.find('/', slash + 1))
    paths.push_back(hostPath.substr(0, slash));
  paths.push_back(hostPath);
  return paths;
}

// Bumped in each child that fork() makes, so that a watch can tell that it
// was opened by another process.
std::uint64_t forks = 0;
void CountFork() { ++forks; }

bool IsCanonical(const std::string& hostPath) {
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(hostPath.c_str(), nullptr), &std::free);
  return resolved && hostPath == resolved.get();
}

}  // namespace

PathChangeWatch::~PathChangeWatch() { Close(); }

std::optional<std::uint64_t> PathChangeWatch::Watch(const std::string& hostPath) {
  // Checked before watching too, so that a path through a link adds no watches.
  if (!hostPath.starts_with('/') || !IsCanonical(hostPath) || !Open()) return std::nullopt;
  const std::uint64_t from = Changes();
  if (!WatchFolders(hostPath) || !IsCanonical(hostPath) || Changes() != from) return std::nullopt;
  return from;
}

std::uint64_t PathChangeWatch::Changes() {
  LeaveInheritedQueue();
  if (ready_ < 0) return changes_;
  epoll_event ready[2];
  if (epoll_wait(ready_, ready, 2, 0) == 0) return changes_;
  alignas(inotify_event) char events[4096];
  while (read(events_, events, sizeof events) > 0) {
  }
  return ++changes_;
}

bool PathChangeWatch::Open() {
  LeaveInheritedQueue();
  if (ready_ >= 0) return true;
  if (unavailable_) return false;
  static const bool countingForks = pthread_atfork(nullptr, nullptr, &CountFork) == 0;
  if (!countingForks) {
    unavailable_ = true;
    return false;
  }
  openedIn_ = forks;
  events_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  mounts_ = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  ready_ = epoll_create1(EPOLL_CLOEXEC);
  epoll_event onEvents{EPOLLIN, {}};
  epoll_event onMounts{EPOLLPRI, {}};
  if (events_ >= 0 && mounts_ >= 0 && ready_ >= 0 &&
      epoll_ctl(ready_, EPOLL_CTL_ADD, events_, &onEvents) == 0 &&
      epoll_ctl(ready_, EPOLL_CTL_ADD, mounts_, &onMounts) == 0)
    return true;
  Close();
  unavailable_ = true;
  return false;
}

// A forked child shares its parent's inotify queue: what one of them read
// there the other would never see. The child lets go of the queue unread, and
// counts a change, as the paths may have changed since the parent last looked.
void PathChangeWatch::LeaveInheritedQueue() {
  if (ready_ < 0 || openedIn_ == forks) return;
  Close();
  ++changes_;
}

void PathChangeWatch::Close() {
  for (const int fd : {ready_, events_, mounts_})
    if (fd >= 0) close(fd);
  ready_ = events_ = mounts_ = -1;
}

bool PathChangeWatch::WatchFolders(const std::string& hostPath) {
  const std::vector<std::string> paths = PathsDownTo(hostPath);
  for (const std::string& path : paths) {
    const int watch =
        inotify_add_watch(events_, path.c_str(), &path == &paths.back() ? kFileChanges : kFolderChanges);
    if (watch < 0 || !ReportsEveryChange(path)) return false;
  }
  return true;
}

}  // namespace platform::profile
