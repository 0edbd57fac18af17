#pragma once
// What tells that a host folder's entries changed since it was listed: adding,
// removing or renaming an entry changes the folder's modification time.

#include <sys/types.h>

#include <optional>
#include <string>

namespace platform {

struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  long long modifiedNs = 0;
  long long changedNs = 0;
  bool operator==(const FolderStamp&) const = default;
};

// The stamp of a folder; nullopt when it is no folder or cannot be reached.
std::optional<FolderStamp> FolderStampOf(const std::string& folder);

// False while the folder may still change within the same tick of the file
// system's clock, which would leave its stamp as it is: a listing made then is
// not to be kept.
[[nodiscard]] bool IsSettled(const FolderStamp& stamp);

}  // namespace platform
