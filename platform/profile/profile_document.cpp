#include "platform/profile/profile_document.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "platform/dos/text_case.h"
#include "platform/profile/byte_search.h"
#include "platform/profile/profile_line.h"
#include "platform/profile/profile_text.h"
#include "platform/profile/utf8.h"
#include "platform/profile/windows_1252.h"

namespace platform::profile {
namespace {

// The line starting at offset begin; a line ends at LF, CRLF or a lone CR.
LineSpan LineAt(std::string_view bytes, std::size_t begin) {
  const std::size_t stop = FindEither(bytes, begin, '\n', '\r');
  if (stop == bytes.size()) return {begin, stop, stop};
  const bool crlf = bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n';
  return {begin, stop, stop + (crlf ? 2 : 1)};
}

std::string_view LineEndingOf(std::string_view bytes, const LineSpan& span) {
  // Needs a span with an ending, as it reads the byte at contentEnd. It returns literals, not
  // views of bytes, so the result stays good when the text is replaced.
  if (span.end - span.contentEnd == 2) return "\r\n";
  return bytes[span.contentEnd] == '\n' ? "\n" : "\r";
}

}  // namespace

const ProfileKey* ProfileSection::FindKey(const LookupName& key) const {
  if (indexing == KeyIndexing::Scanned) {
    for (const ProfileKey& candidate : keys)
      if (EqualNames(candidate.spelling, key.text())) return &candidate;
    return nullptr;
  }
  if (run.going) {
    const auto counter = run.CounterOf(key.text());
    if (!counter || keys.empty()) return nullptr;
    // Counters mostly go up by one (File0, File1, ...): the key is tried where
    // such a run has it before the run is searched. A run's counters never
    // repeat, so the name matching there is the one.
    const std::uint64_t offset = *counter - run.first;
    // A counter below run.first wraps round to a huge offset, which the size test turns away. With
    // File1, File2, File4, File5 the offset of File5 is 4, past the four keys, and the search
    // below finds it at 3.
    if (offset < keys.size() && EqualNames(keys[offset].spelling, key.text())) return &keys[offset];
    const auto at = std::partition_point(keys.begin(), keys.end(), [&](const ProfileKey& candidate) {
      return CounterOfKey(run, candidate.spelling) < *counter;
    });
    // Another spelling of the counter (File07 for File7) is another name.
    return at != keys.end() && EqualNames(at->spelling, key.text()) ? &*at : nullptr;
  }
  // The index is given each name through the position in keys, so it stays right when the text,
  // and the views with it, move.
  const auto found = keyIndex.Find(key, [this](std::size_t i) { return keys[i].spelling; });
  return found ? &keys[*found] : nullptr;
}

// Files the keys gathered so far in the index. The name that ended the run is not among them yet:
// AddLine inserts it afterwards, and so sees whether it repeats one of them.
void ProfileSection::EndRun() {
  run.going = false;
  keyIndex.Reserve(keys.size() * 2);
  const auto nameAt = [this](std::size_t i) { return keys[i].spelling; };
  for (std::size_t i = 0; i < keys.size(); ++i) keyIndex.Insert(LookupName(keys[i].spelling), i, nameAt);
}

ProfileDocument::ProfileDocument(std::string bytes, KeyIndexing indexing)
    : bytes_(std::move(bytes)), indexing_(indexing) {
  encoding_.form = FormOfFile(bytes_);
  if (encoding_.form != TextForm::Bytes) {
    DecodedText decoded = Utf16ToUtf8(bytes_, encoding_.form);
    bytes_ = std::move(decoded.text);
    encoding_.reversible = decoded.reversible;
  }
  Parse();
}

ProfileDocument::ProfileDocument(std::string text, const FileEncoding& encoding, KeyIndexing indexing)
    : bytes_(std::move(text)), indexing_(indexing), encoding_(encoding) {
  Parse();
}

void ProfileDocument::Parse() {
  ProfileSection* current = nullptr;
  std::size_t begin = bytes_.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  // Names and values are cut from the text at ASCII bytes, which no UTF-8
  // sequence holds: when the whole text is UTF-8, so is each of them.
  const bool textIsUtf8 = IsValidUtf8(bytes_);
  while (begin < bytes_.size()) {
    const LineSpan span = LineAt(bytes_, begin);
    if (lineEnding_.empty() && span.end > span.contentEnd) lineEnding_ = LineEndingOf(bytes_, span);
    current = AddLine(span, current, textIsUtf8);
    begin = span.end;
  }
  if (lineEnding_.empty()) lineEnding_ = "\r\n";
}

ProfileSection* ProfileDocument::AddLine(const LineSpan& span, ProfileSection* current, bool textIsUtf8) {
  const std::string_view text = std::string_view(bytes_).substr(span.begin, span.contentEnd - span.begin);
  const ProfileLine line = ParseProfileLine(text);
  const auto part = [&](std::string_view cut) { return textIsUtf8 ? cut : Decoded(cut); };
  if (line.kind == LineKind::Section) {
    const auto nameAt = [this](std::size_t i) { return sections_[i].spelling; };
    if (!sectionIndex_.Insert(LookupName(line.name), sections_.size(), nameAt).second) return nullptr;
    // The sections of a start-up file hold a key for each entry, as many as the
    // section before: room for those is made at once.
    const std::size_t expectedKeys = sections_.empty() ? 0 : sections_.back().keys.size();
    ProfileSection& section = sections_.emplace_back();
    section.indexing = indexing_;
    section.keys.reserve(expectedKeys);
    section.spelling = part(line.name);
    section.lastLineOfKeys = span;
    return &section;
  }
  if (line.kind == LineKind::Key && current) {
    if (indexing_ == KeyIndexing::Indexed && !current->run.TakeIn(line.name) && current->run.going)
      current->EndRun();
    const auto nameAt = [current](std::size_t i) { return current->keys[i].spelling; };
    if (indexing_ == KeyIndexing::Scanned || current->run.going ||
        current->keyIndex.Insert(LookupName(line.name), current->keys.size(), nameAt).second) {
      current->keys.push_back({part(line.name), part(line.value), span});
    }
    current->lastLineOfKeys = span;
  }
  return current;
}

std::string_view ProfileDocument::Decoded(std::string_view part) {
  if (IsValidUtf8(part)) return part;
  // Adding to the end of a deque leaves its strings where they are, so views given out earlier
  // stay valid, even of short strings held inside the object.
  return decodedParts_.emplace_back(Windows1252ToUtf8(part));
}

void ProfileDocument::ReplaceKeyLine(const ProfileKey& key, std::string_view line) {
  // Copied first, because MoveViews changes key.line, which key refers to.
  const std::size_t begin = key.line.begin;
  const std::size_t end = key.line.contentEnd;
  const char* const oldBase = bytes_.data();
  bytes_.replace(begin, end - begin, line);
  MoveViews(oldBase, begin, end,
            static_cast<std::ptrdiff_t>(line.size()) - static_cast<std::ptrdiff_t>(end - begin));
  // The key is this document's own, which is not const.
  auto& changed = const_cast<ProfileKey&>(key);
  // MoveViews leaves views inside the replaced text at their old offsets and lengths: after "a=1"
  // becomes "a=100" the value would still read "1". Parsing the new line sets them right.
  const ProfileLine parsed = ParseProfileLine(std::string_view(bytes_).substr(begin, line.size()));
  changed.spelling = Decoded(parsed.name);
  changed.value = Decoded(parsed.value);
}

void ProfileDocument::MoveViews(const char* oldBase, std::size_t begin, std::size_t end,
                                std::ptrdiff_t delta) {
  // The old buffer may be freed by now, so its address serves only as a number to compare and
  // subtract.
  const auto oldStart = reinterpret_cast<std::uintptr_t>(oldBase);
  const std::size_t oldSize = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(bytes_.size()) - delta);
  if (delta == 0 && oldBase == bytes_.data()) return;
  // In "[s]\na=1\nb=2\n", putting "a=100" for "a=1" has end 7 and delta 2, so the line of b goes
  // from {8, 11, 12} to {10, 13, 14}.
  const auto moved = [&](std::size_t offset) {
    return offset >= end ? static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) + delta) : offset;
  };
  // Views of the decoded parts lie outside the text and stay.
  const auto moveView = [&](std::string_view& view) {
    const auto at = reinterpret_cast<std::uintptr_t>(view.data());
    // The address just past the text is let through, as an empty view can stand there.
    if (at < oldStart || at > oldStart + oldSize) return;
    view = std::string_view(bytes_.data() + moved(at - oldStart), view.size());
  };
  // The replaced line itself starts at begin and ends delta bytes further on.
  const auto moveSpan = [&](LineSpan& span) {
    if (span.begin < begin) return;
    if (span.begin == begin) {
      span.contentEnd = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(span.contentEnd) + delta);
      span.end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(span.end) + delta);
      return;
    }
    span = {moved(span.begin), moved(span.contentEnd), moved(span.end)};
  };
  for (ProfileSection& section : sections_) {
    moveView(section.spelling);
    // This span is a copy of a line's, not a reference to it, so it has to be moved by itself.
    moveSpan(section.lastLineOfKeys);
    for (ProfileKey& key : section.keys) {
      moveView(key.spelling);
      moveView(key.value);
      moveSpan(key.line);
    }
  }
}

bool ProfileDocument::IsProfile() const {
  // A NUL among the first two bytes is no text: UTF-16 without its byte order
  // mark, or binary data. (A value may hold a NUL of its own.)
  if (bytes_.substr(0, 2).find('\0') != std::string::npos) return false;
  if (!sections_.empty()) return true;
  std::string_view text = bytes_;
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  return std::all_of(text.begin(), text.end(), [](char c) { return IsBlank(c) || c == '\r' || c == '\n'; });
}

const ProfileSection* ProfileDocument::FindSection(const LookupName& section) const {
  const auto found = sectionIndex_.Find(section, [this](std::size_t i) { return sections_[i].spelling; });
  return found ? &sections_[*found] : nullptr;
}

const ProfileKey* ProfileDocument::FindKey(const LookupName& section, const LookupName& key) const {
  const ProfileSection* found = FindSection(section);
  // A missing section and a missing key both give null, and the caller cannot tell them apart.
  return found ? found->FindKey(key) : nullptr;
}

const ProfileKey* ProfileDocument::FindKey(std::string_view section, std::string_view key) const {
  return FindKey(LookupName(section), LookupName(key));
}

}  // namespace platform::profile
