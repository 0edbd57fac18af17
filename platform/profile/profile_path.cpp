#include "platform/profile/profile_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/base/state_resets.h"
#include "platform/dos/dos_path_syntax.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/host_lookup.h"
#include "platform/profile/path_change_watch.h"
#include "platform/profile/profile_cache.h"
#include "platform/system/windows_directory.h"

namespace platform::profile {
namespace {

bool IsBareName(std::string_view fileName) {
  return std::none_of(fileName.begin(), fileName.end(),
                      [](char c) { return c == ':' || c == '\\' || c == '/'; });
}

// A profile file name and the host path it has while its drive keeps its root,
// the file exists as spelt and, for a bare name, the Windows directory is the
// same folder.
struct KnownPath {
  std::string fileName;
  std::string windowsDirectory;  // the host folder a bare name was found in; empty for a DOS path
  char drive;
  std::string root;
  std::string hostPath;
  // The file's status as last taken, still its status while the watch's count
  // of changes is watchedFrom.
  struct stat status {};
  std::optional<std::uint64_t> watchedFrom;
  // The count of changes when the watch last refused the path: it is offered
  // again only once something has changed, as a refusal costs many calls.
  std::optional<std::uint64_t> refusedAt;
};

// The host path of a full DOS path with each name as written (folded), or
// nullopt for any other name.
std::optional<KnownPath> AsWritten(std::string_view dosPath) {
  const WrittenDosPath written = ParseDosPath(dosPath);
  if (!written.drive || !written.rooted) return std::nullopt;
  auto root = DriveRoot(*written.drive);
  if (!root) return std::nullopt;
  std::vector<std::string> names;
  AppendFolded(names, written.names);
  std::string hostPath = JoinHostPath(*root, names);
  return KnownPath{{}, {},           *written.drive, std::move(*root), std::move(hostPath),
                   {}, std::nullopt, std::nullopt};
}

std::optional<struct stat> StatusOf(const std::string& hostPath) {
  struct stat status {};
  if (stat(hostPath.c_str(), &status) != 0) return std::nullopt;
  return status;
}

// A program reads a handful of profile files by the same few names.
class KnownPaths {
 public:
  ProfileRead Read(std::string_view fileName) {
    {
      std::lock_guard lock(mutex_);
      if (KnownPath* known = Existing(fileName)) return CachedProfile(known->hostPath, &known->status);
    }
    // A bare name's folder is found first, as it installs a fresh Windows
    // directory on first use.
    const std::string windowsDirectory = IsBareName(fileName) ? WindowsDirectoryHostPath() : std::string();
    const auto hostPath = ProfileHostPath(fileName);
    if (!hostPath) return {nullptr, {}, std::make_error_code(std::errc::no_such_file_or_directory)};
    auto status = StatusOf(*hostPath);
    if (status) Remember(fileName, windowsDirectory, *hostPath);
    return CachedProfile(*hostPath, status ? &*status : nullptr);
  }

  void ForgetAll() {
    std::lock_guard lock(mutex_);
    paths_.clear();
  }

 private:
  static constexpr std::size_t kKnown = 16;

  // The known name whose file is still there at its host path, its status
  // current, while its drive keeps its root and a bare name's Windows directory
  // is the same. Called under the lock.
  KnownPath* Existing(std::string_view fileName) {
    const auto it = std::find_if(paths_.begin(), paths_.end(),
                                 [&](const KnownPath& known) { return known.fileName == fileName; });
    if (it == paths_.end() || !IsDriveRoot(it->drive, it->root)) return nullptr;
    if (!it->windowsDirectory.empty() && !IsWindowsDirectory(it->windowsDirectory)) return nullptr;
    const std::uint64_t changes = watch_.Changes();
    if (it->watchedFrom == changes) return &*it;
    return TakeStatus(*it, changes) ? &*it : nullptr;
  }

  // Takes the known file's status again, after watching its path when the
  // watch may take it. Called under the lock.
  bool TakeStatus(KnownPath& known, std::uint64_t changes) {
    if (known.refusedAt != changes) {
      known.watchedFrom = watch_.Watch(known.hostPath);
      known.refusedAt = known.watchedFrom ? std::nullopt : std::optional(changes);
    }
    if (stat(known.hostPath.c_str(), &known.status) == 0) return true;
    known.watchedFrom.reset();
    return false;
  }

  // Kept only when the host spells every name as written: then no other
  // spelling can take the file's place while it exists.
  void Remember(std::string_view fileName, const std::string& windowsDirectory, const std::string& hostPath) {
    auto known = AsWritten(windowsDirectory.empty() ? fileName : ProfileDosPath(fileName));
    if (!known || known->hostPath != hostPath) return;
    known->fileName = fileName;
    known->windowsDirectory = windowsDirectory;
    std::lock_guard lock(mutex_);
    std::erase_if(paths_, [&](const KnownPath& path) { return path.fileName == fileName; });
    if (paths_.size() >= kKnown) paths_.erase(paths_.begin());
    paths_.push_back(std::move(*known));
  }

  // A bare name as the DOS path of a file of the Windows directory.
  static std::string ProfileDosPath(std::string_view fileName) {
    return GetWindowsDirectory() + '\\' + std::string(fileName);
  }

  std::mutex mutex_;
  std::vector<KnownPath> paths_;
  PathChangeWatch watch_;
};

KnownPaths& TheKnownPaths() {
  static KnownPaths paths;
  return paths;
}

}  // namespace

std::optional<std::string> ProfileHostPath(std::string_view fileName) {
  if (!IsBareName(fileName)) return DosPathToHost(fileName);
  const std::string windowsDirectory = GetWindowsDirectory();
  if (windowsDirectory.empty()) return std::nullopt;  // no DOS path names it
  return DosPathToHost(windowsDirectory + '\\' + std::string(fileName));
}

ProfileRead CachedProfileNamed(std::string_view fileName) { return TheKnownPaths().Read(fileName); }

void ForgetKnownProfilePaths() { TheKnownPaths().ForgetAll(); }
const StateReset kKnownProfilePathsReset(&ForgetKnownProfilePaths);

}  // namespace platform::profile
