#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <utility>

#include "platform/profile/name_index.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/profile_path.h"
#include "platform/profile/profile_text.h"
#include "platform/profile/utf8.h"

namespace platform {

namespace {

bool IsAscii(std::string_view text) { return profile::EndOfAscii(text, 0) == text.size(); }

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

// Why a file found missing is: nothing at its path, a link that points
// nowhere, or a folder on the way that cannot be searched.
std::error_code WhyMissing(std::string_view fileName) {
  const std::error_code missing = std::make_error_code(std::errc::no_such_file_or_directory);
  const auto hostPath = profile::ProfileHostPath(fileName);
  if (!hostPath) return missing;
  struct stat status {};
  if (stat(hostPath->c_str(), &status) == 0) return missing;  // back meanwhile, but not read
  if (errno == ENOTDIR) return missing;
  if (errno != ENOENT) return {errno, std::generic_category()};
  const bool link = lstat(hostPath->c_str(), &status) == 0 && S_ISLNK(status.st_mode);
  return link ? std::make_error_code(std::errc::no_link) : missing;
}

}  // namespace

struct ProfileSnapshot::Content {
  std::shared_ptr<const profile::ProfileDocument> document;  // null: no readable file
  FileStamp stamp;
  std::error_code error;

  // The sections asked for by name, by their spelling as passed: a reader asks
  // for the same few over and over. In place, as most snapshots answer a
  // single read.
  struct Remembered {
    std::string spelling;
    Section section;
  };
  static constexpr std::size_t kRememberedSections = 8;
  std::array<Remembered, kRememberedSections> sections{};
  std::size_t sectionCount = 0;
  Section unremembered;
  std::size_t lastAsked = 0;

  // Readers mostly ask for the same sections in turn, as a list is read entry
  // by entry and field by field, so the search starts after the last one asked.
  Section& Named(std::string_view spelling) {
    for (std::size_t k = 0, i = lastAsked; k < sectionCount; ++k) {
      i = i + 1 < sectionCount ? i + 1 : 0;
      if (sections[i].spelling == spelling) {
        lastAsked = i;
        return sections[i].section;
      }
    }
    const Section found = Find(spelling);
    if (sectionCount == kRememberedSections) return unremembered = found;
    lastAsked = sectionCount++;
    sections[lastAsked] = {std::string(spelling), found};
    return sections[lastAsked].section;
  }

  Section Find(std::string_view spelling) const {
    return Section(document ? document->FindSection(profile::LookupName(spelling)) : nullptr);
  }
};

ProfileSnapshot::ProfileSnapshot(std::string_view fileName) : content_(std::make_unique<Content>()) {
  profile::ProfileRead read = profile::CachedProfileNamed(fileName);
  content_->document = std::move(read.document);
  content_->stamp = read.stamp;
  content_->error = read.error == std::errc::no_such_file_or_directory ? WhyMissing(fileName) : read.error;
}

std::error_code ProfileSnapshot::ReadError() const {
  if (content_->document && !content_->document->IsProfile())
    return std::make_error_code(std::errc::no_message_available);
  return content_->error;
}

const FileStamp& ProfileSnapshot::Stamp() const { return content_->stamp; }

ProfileSnapshot::~ProfileSnapshot() = default;

std::string ProfileSnapshot::GetString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue, std::size_t size) {
  return content_->Named(section).GetString(key, defaultValue, size);
}

ProfileSnapshot::Section ProfileSnapshot::SectionNamed(std::string_view section) const {
  return content_->Find(section);
}

std::string ProfileSnapshot::Section::GetString(std::string_view key, std::string_view defaultValue,
                                                std::size_t size) {
  const std::size_t maxCharacters = size == 0 ? 0 : size - 1;
  const profile::ProfileKey* found = section_ ? Key(key) : nullptr;
  const std::string_view value = found ? found->value : profile::TrimTrailingBlanks(defaultValue);
  return std::string(profile::CutToCharacters(value, maxCharacters));
}

std::size_t ProfileSnapshot::Section::KeyCount() const { return section_ ? section_->keys.size() : 0; }

// The keys held are the first of their names, so the key at the hint is the
// answer whenever its name matches; the index finds any other.
const profile::ProfileKey* ProfileSnapshot::Section::Key(std::string_view name) {
  const auto& keys = section_->keys;
  std::size_t found;
  if (nextKey_ < keys.size() && IsNameAtHint(keys[nextKey_].spelling, profile::TrimBlanks(name))) {
    found = nextKey_;
  } else {
    const profile::ProfileKey* key = section_->FindKey(profile::LookupName(name));
    if (!key) return nullptr;
    found = static_cast<std::size_t>(key - keys.data());
  }
  nextKey_ = found + 1;
  return &keys[found];
}

}  // namespace platform
