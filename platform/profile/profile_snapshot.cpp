#include <utility>
#include <vector>

#include "platform/profile/name_index.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_cache.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/profile_path.h"
#include "platform/profile/profile_text.h"
#include "platform/profile/utf8.h"

namespace platform {

struct ProfileSnapshot::Content {
  std::shared_ptr<const profile::ProfileDocument> document;  // null: no readable file
  // The first sections asked for, by their spelling as passed: a reader asks for
  // the same few sections over and over.
  static constexpr std::size_t kRememberedSections = 8;
  std::vector<std::pair<std::string, const profile::ProfileSection*>> sectionsBySpelling;

  const profile::ProfileSection* Section(std::string_view spelling) {
    for (const auto& [known, section] : sectionsBySpelling) {
      if (known == spelling) return section;
    }
    const profile::ProfileSection* section = document->FindSection(profile::LookupName(spelling));
    if (sectionsBySpelling.size() < kRememberedSections) sectionsBySpelling.emplace_back(spelling, section);
    return section;
  }
};

ProfileSnapshot::ProfileSnapshot(std::string_view fileName) : content_(std::make_unique<Content>()) {
  if (const auto hostPath = profile::ProfileHostPath(fileName)) {
    content_->document = profile::CachedProfile(*hostPath);
  }
}

ProfileSnapshot::~ProfileSnapshot() = default;

std::string ProfileSnapshot::GetString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue, std::size_t size) {
  const std::size_t maxCharacters = size == 0 ? 0 : size - 1;
  const profile::ProfileSection* found = content_->document ? content_->Section(section) : nullptr;
  const profile::ProfileKey* foundKey = found ? found->FindKey(profile::LookupName(key)) : nullptr;
  const std::string_view value = foundKey ? foundKey->value : profile::TrimTrailingBlanks(defaultValue);
  return std::string(profile::CutToCharacters(value, maxCharacters));
}

}  // namespace platform
