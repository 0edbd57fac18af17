#include "platform/profile/fresh_profile_content.h"

#include "platform/profile/profile_edit.h"

namespace platform::profile {
namespace {

constexpr std::string_view kLineEnding = "\r\n";

}  // namespace

FreshProfileContent::Section& FreshProfileContent::SectionNamed(std::string_view section) {
  const auto spelt = sectionBySpelling_.find(section);
  if (spelt != sectionBySpelling_.end()) return sections_[spelt->second];
  const LookupName name(section);
  const auto nameAt = [this](std::size_t i) { return std::string_view(sections_[i].name); };
  const auto [position, added] = sectionIndex_.Insert(name, sections_.size(), nameAt);
  if (added) sections_.emplace_back().name = name.text();
  sectionBySpelling_.emplace(section, position);
  return sections_[position];
}

void FreshProfileContent::Set(std::string_view section, std::string_view key, std::string_view value) {
  Section& target = SectionNamed(section);
  const LookupName name(key);
  const auto nameAt = [&target](std::size_t i) {
    return std::string_view(target.keyLines[i].text).substr(0, target.keyLines[i].nameLength);
  };
  const auto [position, added] = target.keyIndex.Insert(name, target.keyLines.size(), nameAt);
  if (added) {
    KeyLine& line = target.keyLines.emplace_back(KeyLine{{}, name.text().size()});
    AppendKeyLine(line.text, name.text(), value);
    return;
  }
  // A replaced key keeps the spelling it was first written with.
  KeyLine& line = target.keyLines[position];
  line.text.replace(line.nameLength + 1, std::string::npos, value);
}

std::size_t FreshProfileContent::Size() const {
  std::size_t size = 0;
  for (const Section& section : sections_) {
    size += section.name.size() + 2 + kLineEnding.size();
    for (const KeyLine& line : section.keyLines) size += line.text.size() + kLineEnding.size();
  }
  return size;
}

std::string FreshProfileContent::Bytes() const {
  std::string bytes;
  bytes.reserve(Size());
  for (const Section& section : sections_) {
    AppendSectionHeader(bytes, section.name);
    bytes += kLineEnding;
    for (const KeyLine& line : section.keyLines) bytes.append(line.text).append(kLineEnding);
  }
  return bytes;
}

}  // namespace platform::profile
