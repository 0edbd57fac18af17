#include "platform/profile/profile_rewrite.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "platform/profile/atomic_replace.h"
#include "platform/profile/directory_lock.h"
#include "platform/profile/file_content.h"
#include "platform/profile/profile_cache.h"

namespace platform::profile {
namespace {

std::string FileBehindLink(const std::string& hostPath) {
  struct stat status {};
  if (lstat(hostPath.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return hostPath;
  char resolved[PATH_MAX];
  return realpath(hostPath.c_str(), resolved) ? std::string(resolved) : hostPath;
}

// The file at target as it is under the lock: the cache's copy when it is
// current, else read afresh (null when it is missing).
std::error_code CurrentFile(const std::string& hostPath, const std::string& target,
                            std::shared_ptr<const ProfileDocument>& file) {
  struct stat status {};
  if (stat(target.c_str(), &status) == 0) {
    if ((file = CurrentCopy(hostPath, status))) return {};
  }
  FileContent content;
  if (const std::error_code error = ReadFileContent(target, content)) return error;
  file = std::make_shared<const ProfileDocument>(std::move(content.bytes), KeyIndexing::Scanned);
  return {};
}

}  // namespace

std::error_code RewriteProfileFile(const std::string& hostPath,
                                   const std::function<std::string(const ProfileDocument& file)>& change) {
  const std::string target = FileBehindLink(hostPath);
  DirectoryLock lock(FolderOf(target));
  std::shared_ptr<const ProfileDocument> current;
  const std::error_code readError = CurrentFile(hostPath, target, current);
  const bool exists = !readError;
  if (readError && readError != std::errc::no_such_file_or_directory) return readError;
  if (!exists) current = std::make_shared<const ProfileDocument>(std::string(), KeyIndexing::Scanned);
  const std::string bytes = change(*current);
  if (exists && bytes == current->bytes()) return {};
  const std::error_code error = ReplaceFileAtomically(target, bytes);
  ForgetProfile(hostPath);
  return error;
}

std::error_code ReplaceProfileFile(const std::string& hostPath, std::span<const std::string_view> pieces) {
  const std::string target = FileBehindLink(hostPath);
  DirectoryLock lock(FolderOf(target));
  const std::error_code error = ReplaceFileAtomically(target, pieces);
  ForgetProfile(hostPath);
  return error;
}

}  // namespace platform::profile
