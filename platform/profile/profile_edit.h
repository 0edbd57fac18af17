#pragma once
// Writing one key into the bytes of a profile file, changing nothing else.

#include <string>
#include <string_view>

#include "platform/profile/profile_document.h"

namespace platform::profile {

// The bytes of the file after key has been given value in section: the first
// matching key's line is replaced in place, keeping its spelling, unless it
// already reads as the value; a new key goes
// after the last key of the first matching section; a new section goes at the end
// of the file, straight after its last line. New lines take the file's line ending, and a
// last line that lacked one gets it first. The names must be writable and the
// value mended.
std::string WithKeyValue(const ProfileDocument& document, std::string_view section, std::string_view key,
                         std::string_view value);

// Append the lines a write makes, without their line ending: "[section]" and
// "key=value", the names without surrounding blanks.
void AppendSectionHeader(std::string& out, std::string_view section);
void AppendKeyLine(std::string& out, std::string_view key, std::string_view value);

}  // namespace platform::profile
