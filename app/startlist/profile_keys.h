#pragma once
// Reading and writing a key of a profile file of the Windows directory (WIN.INI,
// SYSTEM.INI, PROGMAN.INI), as every part of the program does it. The Windows
// directory is a DOS path, as ProgramState::WindowsDirectory holds it.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/profile/profile.h"

namespace kavelto {

// What a read gives for a missing file, section or key. A stored value that is
// literally "Erreur" therefore reads the same as a missing one.
inline constexpr std::string_view kMissingProfileValue = "Erreur";

// The buffer every profile read passes: values come back at most 254 characters long.
inline constexpr std::size_t kProfileBufferSize = 255;

// The section of WIN.INI that holds the program's settings.
inline constexpr std::string_view kSettingsSection = "Trellon";

// The DOS path of a file of the Windows directory.
std::string WindowsDirectoryFile(std::string_view windowsDirectory, std::string_view file);

std::string ReadProfileKey(std::string_view windowsDirectory, std::string_view file, std::string_view section,
                           std::string_view key);

// Why the write failed, or no error; the caller tells the user
// (ProfileWriteFailureMessage).
[[nodiscard]] std::error_code WriteProfileKey(std::string_view windowsDirectory, std::string_view file,
                                              std::string_view section, std::string_view key,
                                              std::string_view value);

// The same for several keys of one section, written in order with one
// replacement of the file: all of them or, on failure, none.
[[nodiscard]] std::error_code WriteProfileKeys(std::string_view windowsDirectory, std::string_view file,
                                               std::string_view section,
                                               std::span<const platform::ProfileKeyValue> keys);

// The message of a failed write of a file of the Windows directory: the one of
// a failed save, naming the file.
std::string ProfileWriteFailureMessage(std::error_code failure, std::string_view windowsDirectory,
                                       std::string_view file);

}  // namespace kavelto
