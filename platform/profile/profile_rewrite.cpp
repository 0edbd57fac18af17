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

}  // namespace

std::error_code RewriteProfileFile(const std::string& hostPath,
                                   const std::function<std::string(std::string_view bytes)>& change) {
  const std::string target = FileBehindLink(hostPath);
  DirectoryLock lock(FolderOf(target));
  FileContent current;
  const std::error_code readError = ReadFileContent(target, current);
  const bool exists = !readError;
  if (readError && readError != std::errc::no_such_file_or_directory) return readError;
  const std::string bytes = change(current.bytes);
  if (exists && bytes == current.bytes) return {};
  const std::error_code error = ReplaceFileAtomically(target, bytes);
  ForgetProfile(hostPath);
  return error;
}

std::error_code ReplaceProfileFile(const std::string& hostPath, std::string_view bytes) {
  const std::string target = FileBehindLink(hostPath);
  DirectoryLock lock(FolderOf(target));
  const std::error_code error = ReplaceFileAtomically(target, bytes);
  ForgetProfile(hostPath);
  return error;
}

}  // namespace platform::profile
