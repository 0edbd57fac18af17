#pragma once
// The content of a profile file built from nothing in memory, key by key, laid
// out as writing the same keys one by one into an empty file lays it out.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/profile/counter_run.h"
#include "platform/profile/name_index.h"

namespace platform::profile {

class FreshProfileContent {
 public:
  // Adds key=value to section, or replaces the value of a key added before;
  // the value is mended as it is written. false, and nothing added, when a
  // name is not writable.
  [[nodiscard]] bool Set(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes in order, as pieces to write one after the other: CRLF
  // line endings, each section straight after the last line of the one before,
  // as Windows writes them. Valid until the next Set.
  std::vector<std::string_view> Pieces();

 private:
  // A "key=value" line of a section, in one of the section's blocks of lines,
  // so that a key costs no allocation of its own. A replaced value writes the
  // line anew at the end; the key keeps its place.
  struct KeyLine {
    std::size_t block;
    std::size_t begin;
    std::size_t length;  // with its line ending
    std::size_t nameLength;
  };
  struct Section {
    std::string header;  // "[name]" and its line ending
    // The key lines with their line endings, in file order unless reordered,
    // in blocks that are filled and never grown: a large file is neither
    // copied nor touched twice while it is built. No line spans two blocks.
    std::vector<std::string> blocks;
    std::vector<KeyLine> keyLines;
    NameIndex keyIndex;
    CounterRun run;
    bool reordered = false;  // a replaced value left its line out of order

    std::string_view Name() const { return std::string_view(header).substr(1, header.size() - 4); }
    std::string_view Line(const KeyLine& line) const {
      return std::string_view(blocks[line.block]).substr(line.begin, line.length);
    }
    KeyLine AppendLine(std::string_view key, std::string_view value);
    void EndRun();
    void PutLinesInOrder();
  };

  // null when the name is not writable.
  Section* SectionNamed(std::string_view section);
  // The section of a spelling met before; null for any other.
  Section* RememberedSection(std::string_view section);

  std::deque<Section> sections_;
  NameIndex sectionIndex_;
  // Callers name a section the same way each time: its spelling as passed,
  // checked once, finds it without a case-blind lookup. A file has few sections.
  std::vector<std::pair<std::string, std::size_t>> sectionBySpelling_;
  std::size_t nextSpelling_ = 0;
};

}  // namespace platform::profile
