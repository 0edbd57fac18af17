/*
 * Reads and writes keys of profile files kept in the Windows directory, on top of the platform's
 * profile functions. Reads, writes and the failure message all build their path through
 * WindowsDirectoryFile, so the message names the very file the write was aimed at. Writes hand
 * back an error code and show nothing themselves.
 */
#include "app/startlist/profile_keys.h"

#include "app/common/run_time_error.h"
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

std::error_code WriteProfileKey(std::string_view windowsDirectory, std::string_view file,
                                std::string_view section, std::string_view key, std::string_view value) {
  const platform::ProfileKeyValue write{key, value};
  // A single key is passed as a span of one over the local variable, which outlives the call, so
  // both kinds of write share one route.
  return WriteProfileKeys(windowsDirectory, file, section, std::span(&write, 1));
}

std::error_code WriteProfileKeys(std::string_view windowsDirectory, std::string_view file,
                                 std::string_view section, std::span<const platform::ProfileKeyValue> keys) {
  return platform::WritePrivateProfileKeys(section, keys, WindowsDirectoryFile(windowsDirectory, file));
}

std::string ProfileWriteFailureMessage(std::error_code failure, std::string_view windowsDirectory,
                                       std::string_view file) {
  return UnexpectedErrorMessage(RunTimeErrorOf(failure), WindowsDirectoryFile(windowsDirectory, file));
}

}  // namespace kavelto
