#pragma once
// What one line of a profile file is: a section header, a key, or anything else
// (comments, blank lines, text without "=") that reading passes over.

#include <string_view>

namespace platform::profile {

enum class LineKind { Other, Section, Key };

// Views into the line's text.
struct ProfileLine {
  LineKind kind = LineKind::Other;
  std::string_view name;   // section or key name, without surrounding blanks
  std::string_view value;  // a key's value: blanks around it and one pair of quotes dropped
};

// Reads a line of UTF-8 text given without its line ending.
ProfileLine ParseProfileLine(std::string_view text);

}  // namespace platform::profile
