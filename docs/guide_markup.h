#pragma once
// Reads the plain-text user guide as Write paragraphs, so that one source gives
// both read-me documents. Blocks are separated by blank lines:
//   a line underlined with "=" is the title, one underlined with "-" a heading;
//   a line starting with "- " is a list item, continued by lines indented by two blanks;
//   any other lines form one body paragraph, their line breaks becoming blanks.
// Each blank line between blocks is kept as an empty paragraph.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docs/write_file.h"

namespace kavelto::writefile {

// Windows-1252 for UTF-8 text made of ASCII and Latin-1 letters and signs;
// nullopt when the text holds anything else (or is not UTF-8).
std::optional<std::string> ToWindows1252(std::string_view utf8);

// The paragraphs of the guide, their text still in UTF-8.
std::vector<Paragraph> GuideParagraphs(std::string_view guide);

}  // namespace kavelto::writefile
