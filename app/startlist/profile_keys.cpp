#include "app/startlist/profile_keys.h"

#include "platform/profile/profile.h"

namespace kavelto {

std::string WindowsDirectoryFile(std::string_view windowsDirectory, std::string_view file) {
  std::string path(windowsDirectory);
  // A root (C:\) already ends in a backslash; an empty folder leaves a bare name,
  // which the profile functions look for in the Windows directory anyway.
  if (!path.empty() && path.back() != '\\') path += '\\';
  path += file;
  return path;
}

std::string ReadProfileKey(std::string_view windowsDirectory, std::string_view file, std::string_view section,
                           std::string_view key) {
  return platform::GetPrivateProfileString(section, key, kMissingProfileValue, kProfileBufferSize,
                                           WindowsDirectoryFile(windowsDirectory, file));
}

void WriteProfileKey(std::string_view windowsDirectory, std::string_view file, std::string_view section,
                     std::string_view key, std::string_view value) {
  platform::WritePrivateProfileString(section, key, value, WindowsDirectoryFile(windowsDirectory, file));
}

void WriteProfileKeys(std::string_view windowsDirectory, std::string_view file, std::string_view section,
                      std::span<const platform::ProfileKeyValue> keys) {
  platform::WritePrivateProfileKeys(section, keys, WindowsDirectoryFile(windowsDirectory, file));
}

}  // namespace kavelto
