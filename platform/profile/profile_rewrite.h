#pragma once
// Writes of a profile file, serialised between processes.

#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/base/regular_file.h"

namespace platform::profile {

// A key and its value, mended, for a write into one section.
struct KeyValue {
  std::string_view key;
  std::string value;
};

// Under the lock of the file's folder, takes the file as it is now (empty when it
// is missing), gives each key its value in section as that many writes in turn
// would (profile_edit.h) and replaces the file atomically once. An existing file
// that already reads so is not written. A symbolic link is kept: the file it
// points to is replaced, and a link that points nowhere is refused
// (no_link). The file is read afresh unless the cache holds a copy of
// it as it is; the copy of the file is kept with the new bytes, so that the next
// write or read need not read and parse the file again.
[[nodiscard]] std::error_code WriteProfileKeys(const std::string& hostPath, std::string_view section,
                                               std::span<const KeyValue> writes);

// Puts bytes, the pieces one after the other, in the place of the file, under
// the same lock, without reading it; replaced receives the new file's stamp.
[[nodiscard]] std::error_code ReplaceProfileFile(const std::string& hostPath,
                                                 std::span<const std::string_view> pieces,
                                                 FileStamp& replaced);

}  // namespace platform::profile
