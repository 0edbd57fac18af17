#pragma once
// What one line of a profile file is: a section header, a key, or anything else
// (comments, blank lines, text without "=") that reading passes over.

#include <string>
#include <string_view>

namespace platform::profile {

enum class LineKind { Other, Section, Key };

struct ProfileLine {
  LineKind kind = LineKind::Other;
  std::string name;   // section or key name, UTF-8, without surrounding blanks
  std::string value;  // a key's value: blanks around it and one pair of quotes dropped
};

// Reads a line given without its line ending. A line that is not valid UTF-8 is
// read as Windows-1252.
ProfileLine ParseProfileLine(std::string_view content);

}  // namespace platform::profile
