// The profile functions: thin entry points over the engine in profile/.
#include "platform/profile/profile.h"

#include <sys/stat.h>

#include <vector>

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
  // This shared pointer keeps the document alive until the function returns, so the views into its
  // text below stay valid even if another thread replaces or drops the cached copy meanwhile.
  const auto document = profile::CachedProfileNamed(fileName).document;
  const profile::ProfileKey* found = document ? document->FindKey(section, key) : nullptr;
  // A key that is present wins even when its value is empty; the default stands in only when no
  // key was found.
  const std::string_view value = found ? found->value : profile::TrimTrailingBlanks(defaultValue);
  // One place of size is left out of the count: size 5 gives at most 4 characters. Size 0 is
  // handled apart because 0 - 1 would wrap to the largest size_t and cut nothing.
  return std::string(profile::CutToCharacters(value, size == 0 ? 0 : size - 1));
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view fileName) {
  const ProfileKeyValue write{key, value};
  return !WritePrivateProfileKeys(section, std::span(&write, 1), fileName);
}

std::error_code WritePrivateProfileKeys(std::string_view section, std::span<const ProfileKeyValue> keys,
                                        std::string_view fileName) {
  const std::error_code badName = std::make_error_code(std::errc::invalid_argument);
  if (!profile::IsWritableSectionName(section)) return badName;
  std::vector<profile::KeyValue> writes;
  writes.reserve(keys.size());
  // Every name is checked before the file is touched, so a bad third key also leaves the first two
  // unwritten.
  for (const ProfileKeyValue& key : keys) {
    if (!profile::IsWritableKeyName(key.key)) return badName;
    writes.push_back({key.key, profile::MendedValue(key.value)});
  }
  const auto hostPath = profile::ProfileHostPath(fileName);
  if (!hostPath) return std::make_error_code(std::errc::no_such_device);
  return profile::WriteProfileKeys(*hostPath, section, writes);
}

FileStamp ProfileFileStamp(std::string_view fileName) {
  const auto hostPath = profile::ProfileHostPath(fileName);
  struct stat status {};
  // A missing drive, tested first because there is then no path to pass to stat, and a failed stat
  // both give the empty stamp.
  if (!hostPath || stat(hostPath->c_str(), &status) != 0) return {};
  return StampOf(status);
}

}  // namespace platform
