#pragma once
// Tells, at the cost of one epoll_wait, whether anything on the paths of the files
// watched may have changed: a read of an unchanged profile file then needs no
// stat to know the copy kept is still that of the file its name leads to.

#include <cstdint>
#include <optional>
#include <string>

namespace platform::profile {

class PathChangeWatch {
 public:
  PathChangeWatch() = default;
  ~PathChangeWatch();
  PathChangeWatch(const PathChangeWatch&) = delete;
  PathChangeWatch& operator=(const PathChangeWatch&) = delete;

  // Starts to watch the file at hostPath, and every folder from "/" down to it,
  // for anything that could change what the path leads to or what the file
  // holds; so are mounts. Gives the count of changes from which the path is
  // unchanged while Changes() stays the same: the caller takes the file's status
  // after this call. nullopt when the path goes through a symbolic link or a
  // filesystem whose changes are not all reported to this process (a network
  // filesystem, say), or when it changed while being watched.
  std::optional<std::uint64_t> Watch(const std::string& hostPath);

  // How many times something watched has changed (or may have: when events were
  // lost, for instance).
  std::uint64_t Changes();

 private:
  [[nodiscard]] bool Open();
  void Close();
  void LeaveInheritedQueue();
  [[nodiscard]] bool WatchFolders(const std::string& hostPath);

  int events_ = -1;             // inotify
  int mounts_ = -1;             // the mount table, which reports its changes as EPOLLPRI
  int ready_ = -1;              // an epoll of both, which costs less to ask than a poll of them
  bool unavailable_ = false;    // no inotify for this process: every read takes a stat
  std::uint64_t openedIn_ = 0;  // the count of forks that made the process that opened the queue
  std::uint64_t changes_ = 0;
};

}  // namespace platform::profile
