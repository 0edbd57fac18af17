#include "platform/profile/fresh_profile_content.h"

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_edit.h"
#include "platform/profile/profile_text.h"

namespace platform::profile {
namespace {

constexpr std::string_view kLineEnding = "\r\n";

}  // namespace

void FreshProfileContent::Set(std::string_view section, std::string_view key, std::string_view value) {
  const auto [sectionAt, newSection] = sectionIndex_.try_emplace(FoldedName(section), sections_.size());
  if (newSection) sections_.push_back({std::string(TrimBlanks(section)), {}, {}});
  Section& target = sections_[sectionAt->second];
  const auto [keyAt, newKey] = target.keyIndex.try_emplace(FoldedName(key), target.keys.size());
  if (newKey) target.keys.push_back({std::string(TrimBlanks(key)), std::string(value)});
  else target.keys[keyAt->second].value = value;
}

std::string FreshProfileContent::Bytes() const {
  std::string bytes;
  for (const Section& section : sections_) {
    if (!bytes.empty()) bytes += kLineEnding;
    bytes.append(SectionHeaderLine(section.spelling)).append(kLineEnding);
    for (const Key& key : section.keys) bytes.append(KeyLine(key.spelling, key.value)).append(kLineEnding);
  }
  return bytes;
}

}  // namespace platform::profile
