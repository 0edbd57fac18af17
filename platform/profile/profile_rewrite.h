#pragma once
// Writes of a profile file, serialised between processes.

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::profile {

// Under the lock of the file's folder, reads the file afresh (no bytes when it is
// missing), and replaces it atomically with what change makes of its bytes. An
// existing file that change leaves as it is is not written. A symbolic link is
// kept: the file it points to is replaced.
std::error_code RewriteProfileFile(const std::string& hostPath,
                                   const std::function<std::string(std::string_view bytes)>& change);

// Puts bytes in the place of the file, under the same lock, without reading it.
std::error_code ReplaceProfileFile(const std::string& hostPath, std::string_view bytes);

}  // namespace platform::profile
