#include "platform/dos/host_lookup.h"

#include <sys/stat.h>

#include "platform/dos/folder_listing.h"

namespace platform {
namespace {

bool NameExists(const std::string& hostPath) {
  struct stat info;
  return lstat(hostPath.c_str(), &info) == 0;
}

}  // namespace

std::string JoinHostPath(const std::string& hostRoot, const std::vector<std::string>& names) {
  std::string path = hostRoot;
  for (const auto& name : names) {
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
  }
  return path;
}

// Most paths exist as spelt, so the deepest folder that does is found first, from
// the end, and only the names below it are looked for in their folders.
std::vector<std::string> FindHostNames(const std::string& hostRoot, const std::vector<std::string>& names) {
  std::size_t spelt = names.size();
  std::vector<std::string> found = names;
  while (spelt > 0 && !NameExists(JoinHostPath(hostRoot, {names.begin(), names.begin() + spelt}))) --spelt;
  std::string folder = JoinHostPath(hostRoot, {names.begin(), names.begin() + spelt});
  for (std::size_t i = spelt; i < names.size(); ++i) {
    const auto match = FindInFolderIgnoringCase(folder, names[i]);
    if (!match) break;
    found[i] = *match;
    folder = JoinHostPath(folder, {found[i]});
  }
  return found;
}

}  // namespace platform
