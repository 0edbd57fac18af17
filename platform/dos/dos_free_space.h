#pragma once
// The four counts with which DOS function 36h describes a drive's size and free
// space, made from a host volume's byte counts.

#include <cstdint>

namespace platform {

struct DosFreeSpace {
  std::uint16_t sectorsPerCluster;
  std::uint16_t availableClusters;
  std::uint16_t bytesPerSector;
  std::uint16_t totalClusters;
};

// 512-byte sectors in the smallest clusters (1 to 64 sectors) that count the whole
// volume in 65535 clusters; a larger volume, or more free space, is cut to 65535
// clusters of 32 KiB. Free space is rounded down to whole clusters, so the product
// of the counts never exceeds freeBytes nor 2 147 450 880.
DosFreeSpace DosFreeSpaceOf(std::uint64_t totalBytes, std::uint64_t freeBytes);

}  // namespace platform
