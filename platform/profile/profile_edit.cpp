#include "platform/profile/profile_edit.h"

#include "platform/profile/profile_text.h"

namespace platform::profile {
namespace {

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

KeyValueEdit EditForKeyValue(const ProfileDocument& document, std::string_view section, std::string_view key,
                             std::string_view value) {
  const std::string_view bytes = document.bytes();
  const std::string_view lineEnding = document.lineEnding();
  // New names are written as they read, in UTF-8, as a fresh file writes them.
  const LookupName sectionName(section);
  const LookupName keyName(key);
  KeyValueEdit edit;
  const ProfileSection* foundSection = document.FindSection(sectionName);
  if (const ProfileKey* found = foundSection ? foundSection->FindKey(keyName) : nullptr) {
    // A line that already reads as the value keeps its own spelling.
    if (found->value == StripQuotes(TrimBlanks(value))) return edit;
    edit = {true, found, found->line.begin, found->line.contentEnd, {}};
    AppendKeyLine(edit.text, found->spelling, value);
    return edit;
  }
  edit.changes = true;
  if (foundSection) {
    const LineSpan anchor = foundSection->lastLineOfKeys;
    if (anchor.end == anchor.contentEnd) edit.text = lineEnding;
    AppendKeyLine(edit.text, keyName.text(), value);
    edit.text.append(lineEnding);
    edit.begin = edit.end = anchor.end;
    return edit;
  }
  edit.text = SeparatorBefore(bytes, lineEnding);
  AppendSectionHeader(edit.text, sectionName.text());
  edit.text.append(lineEnding);
  AppendKeyLine(edit.text, keyName.text(), value);
  edit.text.append(lineEnding);
  edit.begin = edit.end = bytes.size();
  return edit;
}

std::string Applied(std::string_view bytes, const KeyValueEdit& edit) {
  std::string result;
  result.reserve(bytes.size() + edit.text.size());
  result.append(bytes.substr(0, edit.begin)).append(edit.text).append(bytes.substr(edit.end));
  return result;
}

}  // namespace platform::profile
