#pragma once
// A profile file parsed once into an index of its sections and keys, so that a
// read finds its value without scanning lines, and a write knows where to put it.
// Only the first section of a name and the first key of a name in it count.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::profile {

// The bytes of one line in the file: [begin, contentEnd) is its text and
// [contentEnd, end) its line ending, empty on a last line that has none.
struct LineSpan {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;
  std::size_t end = 0;
};

struct ProfileKey {
  std::string spelling;  // the name as the file spells it
  std::string value;
  LineSpan line;
};

struct ProfileSection {
  LineSpan lastLineOfKeys;  // the last key's line, or the header when there is none
  std::unordered_map<std::string, ProfileKey> keys;  // by FoldedName
};

class ProfileDocument {
 public:
  static ProfileDocument Parse(std::string_view bytes);

  const ProfileSection* FindSection(std::string_view name) const;
  const ProfileKey* FindKey(std::string_view section, std::string_view key) const;

  // The file's line ending (that of its first line), or CRLF when it has none.
  std::string_view lineEnding() const { return lineEnding_; }

 private:
  std::unordered_map<std::string, ProfileSection> sections_;  // by FoldedName
  std::string_view lineEnding_ = "\r\n";
};

// The form under which names are compared: without surrounding blanks, in upper
// case; a name that is not UTF-8 is read as Windows-1252, as lines of the file are.
std::string FoldedName(std::string_view name);

// How many files have been parsed in this process; tests use it to see that an
// unchanged file is not parsed again.
std::size_t ProfileParseCount();

}  // namespace platform::profile
