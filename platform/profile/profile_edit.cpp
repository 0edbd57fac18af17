#include "platform/profile/profile_edit.h"

#include "platform/profile/profile_text.h"

namespace platform::profile {
namespace {

std::string Spliced(std::string_view bytes, std::size_t begin, std::size_t end,
                    std::string_view insert) {
  std::string result;
  result.reserve(bytes.size() + insert.size());
  result.append(bytes.substr(0, begin)).append(insert).append(bytes.substr(end));
  return result;
}

// What goes before a section appended to bytes: the missing line ending of the
// last line, then a blank line unless the file is empty or ends with one.
std::string SeparatorBefore(std::string_view bytes, std::string_view lineEnding) {
  std::string_view body = bytes.starts_with(kUtf8ByteOrderMark)
                              ? bytes.substr(kUtf8ByteOrderMark.size()) : bytes;
  if (body.empty()) return {};
  std::string separator;
  if (body.ends_with("\r\n")) body.remove_suffix(2);
  else if (body.ends_with('\n') || body.ends_with('\r')) body.remove_suffix(1);
  else separator = lineEnding;
  const std::size_t lastBreak = body.find_last_of("\r\n");
  const std::string_view lastLine = lastBreak == std::string_view::npos ? body : body.substr(lastBreak + 1);
  if (!IsAllBlanks(lastLine)) separator += lineEnding;
  return separator;
}

}  // namespace

std::string SectionHeaderLine(std::string_view section) {
  return '[' + std::string(TrimBlanks(section)) + ']';
}

std::string KeyLine(std::string_view key, std::string_view value) {
  return std::string(TrimBlanks(key)) + '=' + std::string(value);
}

std::string WithKeyValue(std::string_view bytes, const ProfileDocument& document,
                         std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view lineEnding = document.lineEnding();
  if (const ProfileKey* found = document.FindKey(section, key)) {
    return Spliced(bytes, found->line.begin, found->line.contentEnd, KeyLine(found->spelling, value));
  }
  if (const ProfileSection* found = document.FindSection(section)) {
    const LineSpan anchor = found->lastLineOfKeys;
    std::string insert = anchor.end == anchor.contentEnd ? std::string(lineEnding) : std::string();
    insert.append(KeyLine(key, value)).append(lineEnding);
    return Spliced(bytes, anchor.end, anchor.end, insert);
  }
  std::string insert = SeparatorBefore(bytes, lineEnding);
  insert.append(SectionHeaderLine(section)).append(lineEnding);
  insert.append(KeyLine(key, value)).append(lineEnding);
  return Spliced(bytes, bytes.size(), bytes.size(), insert);
}

}  // namespace platform::profile
