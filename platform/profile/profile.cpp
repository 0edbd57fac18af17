// The profile functions: thin entry points over the engine in profile/.
#include "platform/profile/profile.h"

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_names.h"
#include "platform/profile/profile_path.h"
#include "platform/profile/profile_rewrite.h"
#include "platform/profile/profile_text.h"
#include "platform/profile/utf8.h"

namespace platform {

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t size,
                                    std::string_view fileName) {
  const auto document = profile::CachedProfileNamed(fileName);
  const profile::ProfileKey* found = document ? document->FindKey(section, key) : nullptr;
  const std::string_view value = found ? found->value : profile::TrimTrailingBlanks(defaultValue);
  return std::string(profile::CutToCharacters(value, size == 0 ? 0 : size - 1));
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view fileName) {
  if (!profile::IsWritableSectionName(section) || !profile::IsWritableKeyName(key)) return false;
  const auto hostPath = profile::ProfileHostPath(fileName);
  if (!hostPath) return false;
  const profile::KeyValue write{key, profile::MendedValue(value)};
  return !profile::WriteProfileKeys(*hostPath, section, std::span(&write, 1));
}

}  // namespace platform
