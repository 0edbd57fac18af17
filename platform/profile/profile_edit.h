#pragma once
// Writing one key into the bytes of a profile file, changing nothing else.

#include <string>
#include <string_view>

#include "platform/profile/profile_document.h"

namespace platform::profile {

// What giving key value in section changes in a file: the first matching key's
// line is replaced in place, keeping its spelling, unless it already reads as
// the value; a new key goes after the last key of the first matching section; a
// new section goes at the end of the file, straight after its last line. New
// lines take the file's line ending, and a last line that lacked one gets it
// first. The names must be writable and the value mended.
struct KeyValueEdit {
  bool changes = false;             // false: the file already reads so
  const ProfileKey* key = nullptr;  // the key whose line is replaced, if any
  std::size_t begin = 0;            // the bytes [begin, end) of the file give way to text
  std::size_t end = 0;
  std::string text;
};
KeyValueEdit EditForKeyValue(const ProfileDocument& document, std::string_view section, std::string_view key,
                             std::string_view value);

// The bytes of the file after the edit.
std::string Applied(std::string_view bytes, const KeyValueEdit& edit);

// Append the lines a write makes, without their line ending: "[section]" and
// "key=value", the names without surrounding blanks.
void AppendSectionHeader(std::string& out, std::string_view section);
void AppendKeyLine(std::string& out, std::string_view key, std::string_view value);

}  // namespace platform::profile
