#pragma once
// The content of a profile file built from nothing in memory, key by key, laid
// out as writing the same keys one by one into an empty file lays it out.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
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
  // A "key=value" line of a section, in the section's one buffer of lines, so
  // that a key costs no allocation of its own. A replaced value writes the line
  // anew at the buffer's end; the key keeps its place.
  struct KeyLine {
    std::size_t begin;
    std::size_t length;
    std::size_t nameLength;
  };
  struct Section {
    std::string name;
    std::string lines;
    std::vector<KeyLine> keyLines;
    NameIndex keyIndex;

    std::string_view Line(const KeyLine& line) const {
      return std::string_view(lines).substr(line.begin, line.length);
    }
    KeyLine AppendLine(std::string_view key, std::string_view value);
  };

  Section& SectionNamed(std::string_view section);
  std::size_t Size() const;  // of Bytes(), or a little more

  std::deque<Section> sections_;
  NameIndex sectionIndex_;
  // Callers name a section the same way each time: its spelling as passed
  // finds it without a case-blind lookup. A file has few sections.
  std::vector<std::pair<std::string, std::size_t>> sectionBySpelling_;
};

}  // namespace platform::profile
