/*
 * Groups the guide's lines into styled paragraphs in one forward pass, and apart from that
 * converts UTF-8 text to single bytes. A look at the following line finds titles and headings;
 * other blocks grow until a blank line or a line that cannot belong to them. The lines are views
 * into the guide's text, while the paragraphs own copies.
 */
#include "docs/guide_markup.h"

#include <algorithm>
#include <cstddef>

namespace kavelto::writefile {
namespace {

// A final newline adds no empty line: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

bool IsUnderline(std::string_view line, char mark) {
  return !line.empty() && line.find_first_not_of(mark) == std::string_view::npos;
}

bool StartsListItem(std::string_view line) { return line.starts_with("- "); }

std::string_view Trimmed(std::string_view line) {
  // On a line of blanks the search gives npos, which the minimum turns into the line's length.
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  return line;
}

}  // namespace

std::optional<std::string> ToWindows1252(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes += static_cast<char>(lead);
      continue;
    }
    // Latin-1 letters and signs (U+00A0 to U+00FF) have the same number in
    // Windows-1252; in UTF-8 they are C2 or C3 followed by one byte.
    if ((lead != 0xC2 && lead != 0xC3) || i + 1 == utf8.size()) return std::nullopt;
    const auto trail = static_cast<unsigned char>(utf8[++i]);
    if ((trail & 0xC0) != 0x80) return std::nullopt;
    // For C3 A9 this is 0xC0 | 0x29 = 0xE9.
    const unsigned code = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
    // U+0080 to U+009F are control codes, but Windows-1252 has other characters at most of those
    // numbers.
    if (code < 0xA0) return std::nullopt;
    bytes += static_cast<char>(code);
  }
  return bytes;
}

std::vector<Paragraph> GuideParagraphs(std::string_view guide) {
  const std::vector<std::string_view> lines = Lines(guide);
  std::vector<Paragraph> paragraphs;
  std::size_t i = 0;
  // Past the end this gives an empty line, which IsUnderline rejects, so the last line cannot
  // become a heading.
  auto nextLine = [&]() { return i + 1 < lines.size() ? lines[i + 1] : std::string_view{}; };
  while (i < lines.size()) {
    const std::string_view line = lines[i];
    if (IsBlank(line)) {
      // A run of blank lines gives one empty paragraph, and those before the first text give none.
      if (!paragraphs.empty() && !paragraphs.back().text.empty())
        paragraphs.push_back({ParagraphStyle::Body, ""});
      ++i;
    } else if (IsUnderline(nextLine(), '=') || IsUnderline(nextLine(), '-')) {
      const auto style = IsUnderline(nextLine(), '=') ? ParagraphStyle::Title : ParagraphStyle::Heading;
      paragraphs.push_back({style, std::string(line)});
      i += 2;
    } else {
      const bool listItem = StartsListItem(line);
      Paragraph paragraph{listItem ? ParagraphStyle::ListItem : ParagraphStyle::Body, std::string(line)};
      for (++i; i < lines.size() && !IsBlank(lines[i]); ++i) {
        // With "- a", "  b", "- c" the item becomes "- a b", its mark kept, and "- c" starts the
        // next.
        if (listItem ? !lines[i].starts_with("  ") : StartsListItem(lines[i])) break;
        paragraph.text += ' ';
        paragraph.text += Trimmed(lines[i]);
      }
      paragraphs.push_back(std::move(paragraph));
    }
  }
  while (!paragraphs.empty() && paragraphs.back().text.empty()) paragraphs.pop_back();
  return paragraphs;
}

}  // namespace kavelto::writefile
