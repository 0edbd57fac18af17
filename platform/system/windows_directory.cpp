#include "platform/system/windows_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/dos/dos_paths.h"
#include "platform/system/fresh_installation.h"
#include "platform/system/trusted_folders.h"

namespace platform {
namespace {

std::string NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  if (auto home = NonEmptyVariable("HOME"); !home.empty()) return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "/";
}

// A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask.
std::filesystem::path ConfiguredFolder() {
  if (auto windir = NonEmptyVariable("KAVELTO_WINDIR"); !windir.empty()) return windir;
  if (std::filesystem::path config = NonEmptyVariable("XDG_CONFIG_HOME"); config.is_absolute())
    return config / "kavelto";
  return std::filesystem::path(HomeFolder()) / ".config" / "kavelto";
}

std::string AbsoluteWithoutTrailingSlash(const std::filesystem::path& folder) {
  std::error_code error;
  std::string absolute = std::filesystem::absolute(folder, error).lexically_normal().string();
  if (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  return absolute;
}

// The folders installed by this process.
struct InstalledFolders {
  std::mutex mutex;
  std::set<std::string> folders;
};

InstalledFolders& Installed() {
  static InstalledFolders installed;
  return installed;
}

// Each folder is installed once per process; one that could not be completed is
// tried again at the next call.
void InstallOnFirstUse(const std::string& folder) {
  InstalledFolders& installed = Installed();
  std::lock_guard lock(installed.mutex);
  if (installed.folders.count(folder) == 0 && InstallFreshWindowsDirectory(folder))
    installed.folders.insert(folder);
}

}  // namespace

std::string ConfiguredWindowsDirectory() { return AbsoluteWithoutTrailingSlash(ConfiguredFolder()); }

// Nothing is made in a folder that is refused.
std::string WindowsDirectoryHostPath() {
  std::string folder = ConfiguredWindowsDirectory();
  if (!WindowsDirectoryRefusal(folder)) InstallOnFirstUse(folder);
  return folder;
}

std::string GetWindowsDirectory() { return HostPathToDos(WindowsDirectoryHostPath()); }

void ForgetInstalledWindowsDirectories() {
  InstalledFolders& installed = Installed();
  std::lock_guard lock(installed.mutex);
  installed.folders.clear();
}

}  // namespace platform
