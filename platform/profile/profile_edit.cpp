#include "platform/profile/profile_edit.h"

#include "platform/profile/profile_text.h"

namespace platform::profile {
namespace {

std::string Spliced(std::string_view bytes, std::size_t begin, std::size_t end, std::string_view insert) {
  std::string result;
  result.reserve(bytes.size() + insert.size());
  result.append(bytes.substr(0, begin)).append(insert).append(bytes.substr(end));
  return result;
}

// What goes before a section appended to bytes: only the line ending of a last
// line that lacks one. Windows writes the new header straight after the last
// line, with no blank line before it.
std::string SeparatorBefore(std::string_view bytes, std::string_view lineEnding) {
  std::string_view body =
      bytes.starts_with(kUtf8ByteOrderMark) ? bytes.substr(kUtf8ByteOrderMark.size()) : bytes;
  if (body.empty() || body.ends_with('\n') || body.ends_with('\r')) return {};
  return std::string(lineEnding);
}

}  // namespace

void AppendSectionHeader(std::string& out, std::string_view section) {
  out.append("[").append(TrimBlanks(section)).append("]");
}

void AppendKeyLine(std::string& out, std::string_view key, std::string_view value) {
  out.append(TrimBlanks(key)).append("=").append(value);
}

std::string WithKeyValue(const ProfileDocument& document, std::string_view section, std::string_view key,
                         std::string_view value) {
  const std::string_view bytes = document.bytes();
  const std::string_view lineEnding = document.lineEnding();
  // New names are written as they read, in UTF-8, as a fresh file writes them.
  const LookupName sectionName(section);
  const LookupName keyName(key);
  const ProfileSection* foundSection = document.FindSection(sectionName);
  if (const ProfileKey* found = foundSection ? foundSection->FindKey(keyName) : nullptr) {
    // A line that already reads as the value keeps its own spelling.
    if (found->value == StripQuotes(TrimBlanks(value))) return std::string(bytes);
    std::string line;
    AppendKeyLine(line, found->spelling, value);
    return Spliced(bytes, found->line.begin, found->line.contentEnd, line);
  }
  if (foundSection) {
    const LineSpan anchor = foundSection->lastLineOfKeys;
    std::string insert = anchor.end == anchor.contentEnd ? std::string(lineEnding) : std::string();
    AppendKeyLine(insert, keyName.text(), value);
    insert.append(lineEnding);
    return Spliced(bytes, anchor.end, anchor.end, insert);
  }
  std::string insert = SeparatorBefore(bytes, lineEnding);
  AppendSectionHeader(insert, sectionName.text());
  insert.append(lineEnding);
  AppendKeyLine(insert, keyName.text(), value);
  insert.append(lineEnding);
  return Spliced(bytes, bytes.size(), bytes.size(), insert);
}

}  // namespace platform::profile
