#include "platform/dos/host_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <optional>

#include "platform/dos/text_case.h"

namespace platform {
namespace {

bool NameExists(const std::string& hostPath) {
  struct stat info;
  return lstat(hostPath.c_str(), &info) == 0;
}

// The entry of folder spelt as name, else the first in byte order that equals
// it without regard to case, so that the choice does not depend on the order of
// the folder's entries.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(folder.c_str()), closedir);
  if (!directory) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = readdir(directory.get())) {
    const std::string_view candidate = entry->d_name;
    if (candidate == name) return name;
    if (EqualsIgnoreCase(candidate, name) && (!found || candidate < *found)) found = std::string(candidate);
  }
  return found;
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
    const auto match = FindIgnoringCase(folder, names[i]);
    if (!match) break;
    found[i] = *match;
    folder = JoinHostPath(folder, {found[i]});
  }
  return found;
}

}  // namespace platform
