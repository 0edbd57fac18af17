#pragma once
// Writes of a profile file, serialised between processes.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/profile/profile_document.h"

namespace platform::profile {

// Under the lock of the file's folder, takes the file as it is now (empty when it
// is missing) and replaces it atomically with the bytes change makes of it. An
// existing file that change leaves as it is is not written. A symbolic link is
// kept: the file it points to is replaced. The file is read afresh unless the
// cache holds a copy of it as it is.
std::error_code RewriteProfileFile(const std::string& hostPath,
                                   const std::function<std::string(const ProfileDocument& file)>& change);

// Puts bytes, the pieces one after the other, in the place of the file, under
// the same lock, without reading it.
std::error_code ReplaceProfileFile(const std::string& hostPath, std::span<const std::string_view> pieces);

}  // namespace platform::profile
