#pragma once
// Putting new bytes in the place of a file in one step: a crash, a full disk or
// a failed write leaves either the old file or the new one, never a torn one.

#include <sys/stat.h>

#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::profile {

// The folder of a file, where its temporary file is made.
std::string FolderOf(const std::string& hostPath);

// Writes bytes to a temporary file in the same folder, flushes it to disk and
// renames it over hostPath. The new file keeps the permissions (and, where
// allowed, the owner) of the one it replaces; a file that did not exist is made
// readable by its owner only. A file the caller may not write is refused. On
// failure nothing at hostPath has changed. Temporaries that killed writers left
// in the folder are removed first (replace_temporaries.h).
// replaced, when given, receives the status of the new file once it is in place.
[[nodiscard]] std::error_code ReplaceFileAtomically(const std::string& hostPath, std::string_view bytes,
                                                    struct stat* replaced = nullptr);

// The same with the bytes in pieces, written one after the other.
[[nodiscard]] std::error_code ReplaceFileAtomically(const std::string& hostPath,
                                                    std::span<const std::string_view> pieces,
                                                    struct stat* replaced = nullptr);

}  // namespace platform::profile
