#pragma once
// Reading the bytes of a profile file, as any file that outside hands may have
// put in place is read (platform/base/regular_file.h).

#include <string>
#include <system_error>

#include "platform/base/regular_file.h"

namespace platform::profile {

// No profile file a program keeps is near this size: a start-up list of the
// most entries the program holds, each of long fields, is a few megabytes.
inline constexpr std::size_t kMaxProfileBytes = std::size_t{256} << 20;

// Reads the whole file, a regular file of at most kMaxProfileBytes; the stamp is
// that of the bytes read. The error is no_such_file_or_directory when the file
// is missing.
[[nodiscard]] inline std::error_code ReadFileContent(const std::string& hostPath,
                                                     RegularFileContent& content) {
  return ReadRegularFile(hostPath, kMaxProfileBytes, content);
}

}  // namespace platform::profile
