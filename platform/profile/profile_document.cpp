#include "platform/profile/profile_document.h"

#include <atomic>

#include "platform/profile/profile_line.h"
#include "platform/profile/profile_text.h"
#include "platform/profile/utf8.h"
#include "platform/profile/windows_1252.h"
#include "platform/text_case.h"

namespace platform::profile {
namespace {

std::atomic<std::size_t> parseCount{0};

// The line starting at offset begin; a line ends at LF, CRLF or a lone CR.
LineSpan LineAt(std::string_view bytes, std::size_t begin) {
  const std::size_t stop = bytes.find_first_of("\r\n", begin);
  if (stop == std::string_view::npos) return {begin, bytes.size(), bytes.size()};
  const bool crlf = bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n';
  return {begin, stop, stop + (crlf ? 2 : 1)};
}

}  // namespace

std::string FoldedName(std::string_view name) {
  name = TrimBlanks(name);
  return UCase(IsValidUtf8(name) ? std::string(name) : Windows1252ToUtf8(name));
}

std::size_t ProfileParseCount() { return parseCount.load(); }

ProfileDocument ProfileDocument::Parse(std::string_view bytes) {
  ++parseCount;
  ProfileDocument document;
  // The section being read; null before the first one and in a later duplicate.
  ProfileSection* current = nullptr;
  bool lineEndingKnown = false;
  std::size_t begin = bytes.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  while (begin < bytes.size()) {
    const LineSpan span = LineAt(bytes, begin);
    if (!lineEndingKnown && span.end > span.contentEnd) {
      document.lineEnding_ = span.end - span.contentEnd == 2 ? "\r\n"
                             : bytes[span.contentEnd] == '\n' ? "\n"
                                                              : "\r";
      lineEndingKnown = true;
    }
    ProfileLine line = ParseProfileLine(bytes.substr(span.begin, span.contentEnd - span.begin));
    if (line.kind == LineKind::Section) {
      const auto [it, added] = document.sections_.try_emplace(FoldedName(line.name));
      current = added ? &it->second : nullptr;
      if (current) current->lastLineOfKeys = span;
    } else if (line.kind == LineKind::Key && current) {
      current->keys.try_emplace(FoldedName(line.name),
                                ProfileKey{std::move(line.name), std::move(line.value), span});
      current->lastLineOfKeys = span;
    }
    begin = span.end;
  }
  return document;
}

const ProfileSection* ProfileDocument::FindSection(std::string_view name) const {
  const auto it = sections_.find(FoldedName(name));
  return it == sections_.end() ? nullptr : &it->second;
}

const ProfileKey* ProfileDocument::FindKey(std::string_view section, std::string_view key) const {
  const ProfileSection* found = FindSection(section);
  if (!found) return nullptr;
  const auto it = found->keys.find(FoldedName(key));
  return it == found->keys.end() ? nullptr : &it->second;
}

}  // namespace platform::profile
