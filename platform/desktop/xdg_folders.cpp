/*
 * Reads the environment afresh on each call and keeps nothing; a relative path counts as unset, so
 * ConfigHome falls through to HOME and ConfigDirs drops the entry.
 */
#include "platform/desktop/xdg_folders.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// Only absolute paths count: the base directory rules ignore relative ones.
bool IsAbsolute(std::string_view path) { return path.starts_with('/'); }

}  // namespace

std::filesystem::path ConfigHome() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome && IsAbsolute(configHome)) return configHome;
  const char* home = std::getenv("HOME");
  if (home && IsAbsolute(home)) return std::filesystem::path(home) / ".config";
  return {};
}

std::vector<std::filesystem::path> ConfigDirs() {
  const char* value = std::getenv("XDG_CONFIG_DIRS");
  const std::string_view dirs = value && *value ? value : "/etc/xdg";
  std::vector<std::filesystem::path> folders;
  // The bound is <=, with npos cut to the size, so the last entry is taken too: "/a:/b" gives
  // "/a", then "/b", and start = 6 ends the loop.
  for (std::size_t start = 0; start <= dirs.size();) {
    const auto colon = std::min(dirs.find(':', start), dirs.size());
    const auto folder = dirs.substr(start, colon - start);
    if (IsAbsolute(folder)) folders.emplace_back(folder);
    start = colon + 1;
  }
  return folders;
}

}  // namespace platform
