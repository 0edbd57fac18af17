/*
 * Doubles the cluster size until the volume's cluster count fits in 16 bits, then counts total and
 * free space in that same unit.
 */
#include "platform/dos/dos_free_space.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::uint64_t kBytesPerSector = 512;
constexpr std::uint64_t kMostSectorsPerCluster = 64;
constexpr std::uint64_t kMostClusters = 0xFFFF;

}  // namespace

DosFreeSpace DosFreeSpaceOf(std::uint64_t totalBytes, std::uint64_t freeBytes) {
  std::uint64_t sectorsPerCluster = 1;
  // For 1 GiB, 32 sectors per cluster still make 65536 clusters, one too many, so the loop ends at
  // 64 sectors and 32768 clusters.
  while (sectorsPerCluster < kMostSectorsPerCluster &&
         totalBytes / (kBytesPerSector * sectorsPerCluster) > kMostClusters) {
    sectorsPerCluster *= 2;
  }
  const std::uint64_t clusterBytes = kBytesPerSector * sectorsPerCluster;
  const std::uint64_t totalClusters = std::min(totalBytes / clusterBytes, kMostClusters);
  const std::uint64_t availableClusters = std::min(freeBytes / clusterBytes, kMostClusters);
  return DosFreeSpace{static_cast<std::uint16_t>(sectorsPerCluster),
                      static_cast<std::uint16_t>(availableClusters),
                      static_cast<std::uint16_t>(kBytesPerSector), static_cast<std::uint16_t>(totalClusters)};
}

}  // namespace platform
