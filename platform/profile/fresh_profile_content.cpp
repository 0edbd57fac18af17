#include "platform/profile/fresh_profile_content.h"

#include <algorithm>

#include "platform/profile/profile_edit.h"
#include "platform/profile/profile_names.h"
#include "platform/profile/profile_text.h"

namespace platform::profile {
namespace {

constexpr std::string_view kLineEnding = "\r\n";
// The spellings a start-up file's save uses, and more; a file of many sections
// finds the others through the index.
constexpr std::size_t kRememberedSpellings = 16;
// Blocks of lines large enough that a start-up file's save writes few pieces;
// the pages of a block are only taken as it fills.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

}  // namespace

FreshProfileContent::Section* FreshProfileContent::RememberedSection(std::string_view section) {
  // Callers mostly go through the sections in turn: the one after the last
  // found is tried first.
  const std::size_t remembered = sectionBySpelling_.size();
  for (std::size_t i = 0, at = nextSpelling_; i < remembered; ++i, ++at) {
    if (at >= remembered) at = 0;
    if (sectionBySpelling_[at].first != section) continue;
    nextSpelling_ = at + 1;
    return &sections_[sectionBySpelling_[at].second];
  }
  return nullptr;
}

FreshProfileContent::Section* FreshProfileContent::SectionNamed(std::string_view section) {
  if (Section* remembered = RememberedSection(section)) return remembered;
  if (!IsWritableSectionName(section)) return nullptr;
  const LookupName name(section);
  const auto nameAt = [this](std::size_t i) { return sections_[i].Name(); };
  const auto [position, added] = sectionIndex_.Insert(name, sections_.size(), nameAt);
  if (added) {
    Section& fresh = sections_.emplace_back();
    AppendSectionHeader(fresh.header, name.text());
    fresh.header += kLineEnding;
  }
  if (sectionBySpelling_.size() < kRememberedSpellings) sectionBySpelling_.emplace_back(section, position);
  return &sections_[position];
}

FreshProfileContent::KeyLine FreshProfileContent::Section::AppendLine(std::string_view key,
                                                                      std::string_view value) {
  // A mended value is at most three times as long (Windows-1252 read as
  // UTF-8), and quoted.
  const std::size_t most = key.size() + 1 + 3 * value.size() + 2 + kLineEnding.size();
  if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < most)
    blocks.emplace_back().reserve(std::max(kBlockBytes, most));
  std::string& block = blocks.back();
  const std::size_t begin = block.size();
  block.append(key).push_back('=');
  AppendMendedValue(block, value);
  block += kLineEnding;
  return {blocks.size() - 1, begin, block.size() - begin, key.size()};
}

void FreshProfileContent::Section::EndRun() {
  run.going = false;
  keyLines.reserve(run.keys * 2);
  keyIndex.Reserve(run.keys * 2);
  for (std::size_t at = 0; at < blocks.size(); ++at) {
    const std::string_view text = blocks[at];
    for (std::size_t begin = 0; begin < text.size();) {
      // Mended values hold no line break and writable names no "=".
      const std::size_t end = text.find(kLineEnding, begin) + kLineEnding.size();
      const KeyLine line{at, begin, end - begin, text.find('=', begin) - begin};
      const auto nameAt = [this](std::size_t i) {
        return Line(keyLines[i]).substr(0, keyLines[i].nameLength);
      };
      keyIndex.Insert(LookupName(Line(line).substr(0, line.nameLength)), keyLines.size(), nameAt);
      keyLines.push_back(line);
      begin = end;
    }
  }
}

bool FreshProfileContent::Set(std::string_view section, std::string_view key, std::string_view value) {
  // A key that continues its section's run is writable, as its run's first was.
  if (Section* known = RememberedSection(section); known && known->run.TakeIn(key)) {
    known->AppendLine(key, value);
    return true;
  }
  if (!IsWritableKeyName(key)) return false;
  Section* found = SectionNamed(section);
  if (!found) return false;
  Section& target = *found;
  if (target.run.TakeIn(key)) {
    target.AppendLine(key, value);
    return true;
  }
  if (target.run.going) target.EndRun();
  const LookupName name(key);
  const auto nameAt = [&target](std::size_t i) {
    return target.Line(target.keyLines[i]).substr(0, target.keyLines[i].nameLength);
  };
  const auto [position, added] = target.keyIndex.Insert(name, target.keyLines.size(), nameAt);
  if (added) {
    target.keyLines.push_back(target.AppendLine(name.text(), value));
    return true;
  }
  // A replaced key keeps the spelling it was first written with.
  KeyLine& line = target.keyLines[position];
  const std::string spelling(target.Line(line).substr(0, line.nameLength));
  line = target.AppendLine(spelling, value);
  target.reordered = true;
  return true;
}

void FreshProfileContent::Section::PutLinesInOrder() {
  std::size_t size = 0;
  for (const KeyLine& line : keyLines) size += line.length;
  std::string ordered;
  ordered.reserve(size);
  for (KeyLine& line : keyLines) {
    const std::string_view text = Line(line);
    line = {0, ordered.size(), line.length, line.nameLength};
    ordered += text;
  }
  blocks.assign(1, std::move(ordered));
  reordered = false;
}

std::vector<std::string_view> FreshProfileContent::Pieces() {
  std::vector<std::string_view> pieces;
  pieces.reserve(sections_.size() * 4);
  for (Section& section : sections_) {
    if (section.reordered) section.PutLinesInOrder();
    pieces.push_back(section.header);
    pieces.insert(pieces.end(), section.blocks.begin(), section.blocks.end());
  }
  return pieces;
}

}  // namespace platform::profile
