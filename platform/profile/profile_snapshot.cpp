#include <array>
#include <utility>

#include "platform/profile/name_index.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/profile_path.h"
#include "platform/profile/profile_text.h"
#include "platform/profile/utf8.h"

namespace platform {

namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Equal without regard to case, for an ASCII name: case maps ASCII to ASCII
// and other characters to bytes above 0x7F, so folding ASCII alone is exact.
bool EqualsAsciiName(std::string_view text, std::string_view asciiName) {
  if (text.size() != asciiName.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (AsciiUpper(text[i]) != AsciiUpper(asciiName[i])) return false;
  return true;
}

// Whether the key at a hint has the name asked for: mostly it is spelt the same,
// byte for byte.
bool IsNameAtHint(std::string_view spelling, std::string_view name) {
  if (spelling.size() != name.size()) return false;
  std::size_t same = 0;
  while (same < name.size() && spelling[same] == name[same]) ++same;
  return same == name.size() || (IsAscii(name) && EqualsAsciiName(spelling, name));
}

}  // namespace

struct ProfileSnapshot::Content {
  std::shared_ptr<const profile::ProfileDocument> document;  // null: no readable file

  // A section asked for, by its spelling as passed, and the key after the last
  // one found in it: a reader asks for the same few sections over and over, and
  // mostly for their keys in file order (File0, File1, ...).
  struct Remembered {
    std::string spelling;
    const profile::ProfileSection* section;
    std::size_t nextKey = 0;
  };
  // In place, as most snapshots answer a single read.
  static constexpr std::size_t kRememberedSections = 8;
  std::array<Remembered, kRememberedSections> sections{};
  std::size_t sectionCount = 0;
  Remembered unremembered{};

  std::size_t lastAsked = 0;

  // Readers mostly ask for the same sections in turn, as a list is read entry
  // by entry and field by field, so the search starts after the last one asked.
  Remembered& Section(std::string_view spelling) {
    for (std::size_t k = 0, i = lastAsked; k < sectionCount; ++k) {
      i = i + 1 < sectionCount ? i + 1 : 0;
      if (sections[i].spelling == spelling) {
        lastAsked = i;
        return sections[i];
      }
    }
    const profile::ProfileSection* section = document->FindSection(profile::LookupName(spelling));
    if (sectionCount == kRememberedSections) {
      unremembered = {std::string(spelling), section, 0};
      return unremembered;
    }
    lastAsked = sectionCount++;
    sections[lastAsked] = {std::string(spelling), section, 0};
    return sections[lastAsked];
  }

  // The keys held are the first of their names, so the key at the hint is the
  // answer whenever its name matches; the index finds any other.
  static const profile::ProfileKey* Key(Remembered& in, std::string_view name) {
    const auto& keys = in.section->keys;
    const std::string_view trimmed = profile::TrimBlanks(name);
    std::size_t found;
    if (in.nextKey < keys.size() && IsNameAtHint(keys[in.nextKey].spelling, trimmed)) {
      found = in.nextKey;
    } else {
      const profile::ProfileKey* key = in.section->FindKey(profile::LookupName(name));
      if (!key) return nullptr;
      found = static_cast<std::size_t>(key - keys.data());
    }
    in.nextKey = found + 1;
    return &keys[found];
  }
};

ProfileSnapshot::ProfileSnapshot(std::string_view fileName) : content_(std::make_unique<Content>()) {
  content_->document = profile::CachedProfileNamed(fileName);
}

ProfileSnapshot::~ProfileSnapshot() = default;

std::string ProfileSnapshot::GetString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue, std::size_t size) {
  const std::size_t maxCharacters = size == 0 ? 0 : size - 1;
  Content::Remembered* found = content_->document ? &content_->Section(section) : nullptr;
  const profile::ProfileKey* foundKey = found && found->section ? Content::Key(*found, key) : nullptr;
  const std::string_view value = foundKey ? foundKey->value : profile::TrimTrailingBlanks(defaultValue);
  return std::string(profile::CutToCharacters(value, maxCharacters));
}

}  // namespace platform
