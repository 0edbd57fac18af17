#pragma once
// The content of a profile file built from nothing in memory, key by key, laid
// out as writing the same keys one by one into an empty file lays it out.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/profile/name_index.h"

namespace platform::profile {

class FreshProfileContent {
 public:
  // Adds key=value to section, or replaces the value of a key added before. The
  // names must be writable and the value mended.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes, with CRLF line endings, each section straight after the
  // last line of the one before, as Windows writes them.
  std::string Bytes() const;

 private:
  struct KeyLine {
    std::string text;  // "key=value"
    std::size_t nameLength;
  };
  struct Section {
    std::string name;
    std::vector<KeyLine> keyLines;
    NameIndex keyIndex;
  };

  Section& SectionNamed(std::string_view section);
  std::size_t Size() const;  // of Bytes(), or a little more

  std::deque<Section> sections_;
  NameIndex sectionIndex_;
  // Callers name a section the same way each time: its spelling as passed
  // finds it without a case-blind lookup.
  struct SpellingHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::size_t, SpellingHash, std::equal_to<>> sectionBySpelling_;
};

}  // namespace platform::profile
