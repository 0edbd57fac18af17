// The profile functions: thin entry points over the engine in profile/.
#include "platform/profile/profile.h"

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_edit.h"
#include "platform/profile/profile_names.h"
#include "platform/profile/profile_path.h"
#include "platform/profile/profile_rewrite.h"

namespace platform {

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t size,
                                    std::string_view fileName) {
  return ProfileSnapshot(fileName).GetString(section, key, defaultValue, size);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view fileName) {
  if (!profile::IsWritableSectionName(section) || !profile::IsWritableKeyName(key)) return false;
  const auto hostPath = profile::ProfileHostPath(fileName);
  if (!hostPath) return false;
  const std::string mended = profile::MendedValue(value);
  const std::error_code error =
      profile::RewriteProfileFile(*hostPath, [&](const profile::ProfileDocument& file) {
        return profile::WithKeyValue(file, section, key, mended);
      });
  return !error;
}

}  // namespace platform
