#pragma once
// Profile (INI) files with the semantics of the Windows profile API.
//
// fileName is a DOS path; a bare name is a file of the Windows directory.
// Reads come from a parsed copy of the file that is kept until the file changes
// on disk. Writes replace the file atomically and are serialised between
// processes, so a crash never leaves a torn file and no writer loses another's keys.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The value of key in section, or defaultValue (its trailing blanks dropped) when
// the file, the section or the key is missing. At most size-1 characters are
// returned (characters, not bytes: never half a UTF-8 sequence).
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t size,
                                    std::string_view fileName);

// Creates the file, the section and the key as needed, or replaces the key's value
// in place. false when the file cannot be written or a name would break the file.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName);

}  // namespace platform
