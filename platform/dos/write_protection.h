#pragma once
// Whether a file may be written or deleted, as DOS's read-only attribute says.
// A rename or an unlink needs only the folder's permission, so code that
// replaces or deletes a file asks this first.

#include <string>
#include <system_error>

namespace platform {

// EACCES when the host file is write-protected: the caller may not write it, or
// its mode has no write bit at all. The mode counts for root too, who passes
// every permission test: a read-only file refuses every writer, as on DOS. Any
// other failure to look at the file is returned; a missing file is no error.
[[nodiscard]] std::error_code WriteProtection(const std::string& hostPath);

}  // namespace platform
