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
std::string ConfiguredFolder() {
  if (auto windir = NonEmptyVariable("KAVELTO_WINDIR"); !windir.empty()) return windir;
  if (auto config = NonEmptyVariable("XDG_CONFIG_HOME"); config.starts_with('/')) return config + "/kavelto";
  return HomeFolder() + "/.config/kavelto";
}

std::string AbsoluteWithoutTrailingSlash(const std::string& folder) {
  std::error_code error;
  std::string absolute =
      std::filesystem::absolute(std::filesystem::path(folder), error).lexically_normal().string();
  if (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  return absolute;
}

// The folders installed by this process, and the last absolute folder named
// with its normal form: every read of a profile file by a bare name asks for
// the folder, and making a path normal takes longer than the read.
struct InstalledFolders {
  std::mutex mutex;
  std::set<std::string> folders;
  std::string lastNamed;
  std::string lastNormal;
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
  return normal;
}

// Nothing is made in a folder that is refused; one installed already is not
// checked again.
std::string WindowsDirectoryHostPath() {
  std::string folder = ConfiguredWindowsDirectory();
  if (!IsInstalled(folder) && !WindowsDirectoryRefusal(folder)) InstallOnFirstUse(folder);
  return folder;
}

std::string GetWindowsDirectory() { return HostPathToDos(WindowsDirectoryHostPath()); }

void ForgetInstalledWindowsDirectories() {
  InstalledFolders& installed = Installed();
  std::lock_guard lock(installed.mutex);
  installed.folders.clear();
  installed.lastNamed.clear();
  installed.lastNormal.clear();
}

}  // namespace platform
