#pragma once
// The content of a profile file built from nothing in memory, key by key, laid
// out as writing the same keys one by one into an empty file lays it out.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::profile {

class FreshProfileContent {
 public:
  // Adds key=value to section, or replaces the value of a key added before. The
  // names must be writable and the value mended.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes, with CRLF line endings and a blank line between sections.
  std::string Bytes() const;

 private:
  struct Key {
    std::string spelling;
    std::string value;
  };
  struct Section {
    std::string spelling;
    std::vector<Key> keys;
    std::unordered_map<std::string, std::size_t> keyIndex;  // by FoldedName
  };

  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;  // by FoldedName
};

}  // namespace platform::profile
