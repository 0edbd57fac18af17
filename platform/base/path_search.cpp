/*
 * Looks up a bare program name in the PATH folders, in order, and returns the first regular file
 * the process may execute.
 */
#include "platform/base/path_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

std::optional<std::string> SearchPath(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  const char* path = std::getenv("PATH");
  const std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  // Reaching the size still counts: "/bin:" gives start 5, an empty last field, searched as the
  // current folder.
  for (std::size_t start = 0; start <= folders.size();) {
    const auto end = std::min(folders.find(':', start), folders.size());
    const std::string_view folder = folders.substr(start, end - start);
    const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + std::string(name);
    struct stat info;
    // Folders usually pass X_OK too, hence the regular file test.
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace platform
