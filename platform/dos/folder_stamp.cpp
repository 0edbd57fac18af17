/*
 * Reads a folder's identity and times with stat, and judges from the clock whether its last change
 * lies far enough back for a listing to be kept.
 */
#include "platform/dos/folder_stamp.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace platform {
namespace {

// Longer than any file system's clock tick.
constexpr long long kSettleNs = 100'000'000;

long long Nanoseconds(const timespec& time) {
  return static_cast<long long>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::optional<FolderStamp> FolderStampOf(const std::string& folder) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
  return FolderStamp{status.st_dev, status.st_ino, Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

bool IsSettled(const FolderStamp& stamp) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The later time counts: a change 40 ms ago is not settled, nor is a time ahead of the clock,
  // whose difference is negative.
  return Nanoseconds(now) - std::max(stamp.modifiedNs, stamp.changedNs) >= kSettleNs;
}

}  // namespace platform
