#include "platform/system/windows_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

#include "platform/base/state_resets.h"
#include "platform/dos/dos_paths.h"
#include "platform/system/fresh_installation.h"
#include "platform/system/trusted_folders.h"

namespace platform {
namespace {

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The folder as the environment names it, in two parts to be joined; the base
// is nullopt when only the user database knows the home folder.
struct NamedFolder {
  std::optional<std::string_view> base;
  std::string_view rest;
};

// A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask.
NamedFolder FolderNamedByEnvironment() {
  if (const auto windir = Variable("KAVELTO_WINDIR"); !windir.empty()) return {windir, ""};
  if (const auto config = Variable("XDG_CONFIG_HOME"); config.starts_with('/')) return {config, "/kavelto"};
  if (const auto home = Variable("HOME"); !home.empty()) return {home, "/.config/kavelto"};
  return {std::nullopt, "/.config/kavelto"};
}

std::string ConfiguredFolder() {
  const NamedFolder named = FolderNamedByEnvironment();
  if (named.base) return std::string(*named.base) + std::string(named.rest);
  const passwd* user = getpwuid(getuid());
  return std::string(user && user->pw_dir ? user->pw_dir : "/") + std::string(named.rest);
}

std::string AbsoluteWithoutTrailingSlash(const std::string& folder) {
  std::error_code error;
  std::string absolute =
      std::filesystem::absolute(std::filesystem::path(folder), error).lexically_normal().string();
  if (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  return absolute;
}

// The folders installed by this process, and the last absolute folder named
// with its normal form and whether it is installed: every read of a profile
// file by a bare name asks for the folder, and making a path normal takes
// longer than the read.
struct InstalledFolders {
  std::mutex mutex;
  std::set<std::string> folders;
  std::string lastNamed;
  std::string lastNormal;
  bool lastInstalled = false;
};

InstalledFolders& Installed() {
  static InstalledFolders installed;
  return installed;
}

bool IsInstalled(const std::string& folder) {
  InstalledFolders& installed = Installed();
  std::lock_guard lock(installed.mutex);
  return installed.folders.count(folder) != 0;
}

// Each folder is installed once per process; one that could not be completed is
// tried again at the next call.
void InstallOnFirstUse(const std::string& folder) {
  InstalledFolders& installed = Installed();
  std::lock_guard lock(installed.mutex);
  if (installed.folders.count(folder) == 0 && InstallFreshWindowsDirectory(folder))
    installed.folders.insert(folder);
  if (folder == installed.lastNormal) installed.lastInstalled = installed.folders.count(folder) != 0;
}

// Whether the folder named is the last absolute one named: the usual case,
// answered without building or normalising a path. Called under the lock.
bool NamedAgain(const InstalledFolders& installed, const NamedFolder& named) {
  const std::string_view last = installed.lastNamed;
  return named.base && last.size() == named.base->size() + named.rest.size() &&
         last.starts_with(*named.base) && last.ends_with(named.rest);
}

std::optional<std::string> InstalledAsLastNamed() {
  const NamedFolder named = FolderNamedByEnvironment();
  InstalledFolders& installed = Installed();
  std::lock_guard lock(installed.mutex);
  if (!installed.lastInstalled || !NamedAgain(installed, named)) return std::nullopt;
  return installed.lastNormal;
}

}  // namespace

// A relative folder depends on the working directory, so only an absolute one
// is remembered.
std::string ConfiguredWindowsDirectory() {
  std::string named = ConfiguredFolder();
  if (!named.starts_with('/')) return AbsoluteWithoutTrailingSlash(named);
  InstalledFolders& installed = Installed();
  {
    std::lock_guard lock(installed.mutex);
    if (named == installed.lastNamed) return installed.lastNormal;
  }
  std::string normal = AbsoluteWithoutTrailingSlash(named);
  std::lock_guard lock(installed.mutex);
  installed.lastNamed = std::move(named);
  installed.lastNormal = normal;
  installed.lastInstalled = installed.folders.count(normal) != 0;
  return normal;
}

// Nothing is made in a folder that is refused; one installed already is not
// checked again.
std::string WindowsDirectoryHostPath() {
  if (auto folder = InstalledAsLastNamed()) return std::move(*folder);
  std::string folder = ConfiguredWindowsDirectory();
  if (!IsInstalled(folder) && !WindowsDirectoryRefusal(folder)) InstallOnFirstUse(folder);
  return folder;
}

bool IsWindowsDirectory(std::string_view hostFolder) {
  const NamedFolder named = FolderNamedByEnvironment();
  InstalledFolders& installed = Installed();
  {
    std::lock_guard lock(installed.mutex);
    if (NamedAgain(installed, named)) return installed.lastNormal == hostFolder;
  }
  // A folder named relative to the working directory, or through the user
  // database, is built again.
  return ConfiguredWindowsDirectory() == hostFolder;
}

std::string GetWindowsDirectory() { return HostPathToDos(WindowsDirectoryHostPath()); }

void ForgetInstalledWindowsDirectories() {
  InstalledFolders& installed = Installed();
  std::lock_guard lock(installed.mutex);
  installed.folders.clear();
  installed.lastNamed.clear();
  installed.lastNormal.clear();
  installed.lastInstalled = false;
}
const StateReset kInstalledWindowsDirectoriesReset(&ForgetInstalledWindowsDirectories);

}  // namespace platform
