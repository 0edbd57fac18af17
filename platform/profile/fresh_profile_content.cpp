#include "platform/profile/fresh_profile_content.h"

#include "platform/profile/profile_edit.h"

namespace platform::profile {
namespace {

constexpr std::string_view kLineEnding = "\r\n";
// The spellings a start-up file's save uses, and more; a file of many sections
// finds the others through the index.
constexpr std::size_t kRememberedSpellings = 16;

}  // namespace

FreshProfileContent::Section& FreshProfileContent::SectionNamed(std::string_view section) {
  for (const auto& [spelling, position] : sectionBySpelling_)
    if (spelling == section) return sections_[position];
  const LookupName name(section);
  const auto nameAt = [this](std::size_t i) { return std::string_view(sections_[i].name); };
  const auto [position, added] = sectionIndex_.Insert(name, sections_.size(), nameAt);
  if (added) sections_.emplace_back().name = name.text();
  if (sectionBySpelling_.size() < kRememberedSpellings) sectionBySpelling_.emplace_back(section, position);
  return sections_[position];
}

FreshProfileContent::KeyLine FreshProfileContent::Section::AppendLine(std::string_view key,
                                                                      std::string_view value) {
  const std::size_t begin = lines.size();
  AppendKeyLine(lines, key, value);
  return {begin, lines.size() - begin, key.size()};
}

void FreshProfileContent::Set(std::string_view section, std::string_view key, std::string_view value) {
  Section& target = SectionNamed(section);
  const LookupName name(key);
  const auto nameAt = [&target](std::size_t i) {
    return target.Line(target.keyLines[i]).substr(0, target.keyLines[i].nameLength);
  };
  const auto [position, added] = target.keyIndex.Insert(name, target.keyLines.size(), nameAt);
  if (added) {
    target.keyLines.push_back(target.AppendLine(name.text(), value));
    return;
  }
  // A replaced key keeps the spelling it was first written with.
  KeyLine& line = target.keyLines[position];
  const std::string spelling(target.Line(line).substr(0, line.nameLength));
  line = target.AppendLine(spelling, value);
}

std::size_t FreshProfileContent::Size() const {
  std::size_t size = 0;
  for (const Section& section : sections_) {
    size += section.name.size() + 2 + kLineEnding.size();
    size += section.lines.size() + section.keyLines.size() * kLineEnding.size();
  }
  return size;
}

std::string FreshProfileContent::Bytes() const {
  std::string bytes;
  bytes.reserve(Size());
  for (const Section& section : sections_) {
    AppendSectionHeader(bytes, section.name);
    bytes += kLineEnding;
    for (const KeyLine& line : section.keyLines) bytes.append(section.Line(line)).append(kLineEnding);
  }
  return bytes;
}

}  // namespace platform::profile
