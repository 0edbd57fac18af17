/*
 * Checks how 64-bit volume sizes become 16-bit cluster counts. Clusters grow with the total size
 * until the count fits, up to 64 sectors, after which the counts are capped.
 */
#include "platform/dos/dos_free_space.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::uint64_t KiB = 1024, MiB = 1024 * KiB, GiB = 1024 * MiB;
// The largest cluster count times 64 sectors of 512 bytes, which stays just below 2 GiB.
constexpr std::uint64_t kCap = 65535ull * 32 * KiB;  // 2 147 450 880

TEST(DosFreeSpace, CountsDescribeTheVolumeWithoutPassingThirtyTwoBits) {
  // 100 MiB is 204800 sectors: clusters of 2 would give 102400, too many, so 4 are used, giving
  // 51200.
  const struct {
    std::uint64_t total, free;
    std::uint16_t sectorsPerCluster, availableClusters, totalClusters;
  } rows[] = {
      {1 * MiB, 512 * KiB, 1, 1024, 2048},
      {32 * MiB, 0, 2, 0, 32768},                   // 65536 sectors: one too many for 1-sector clusters
      {100 * MiB, 10 * MiB + 100, 4, 5120, 51200},  // rounded down to whole clusters
      {2 * GiB, 2 * GiB, 64, 65535, 65535},
      {1024 * GiB, 1 * GiB, 64, 32768, 65535},
      {1024 * GiB, 3 * GiB, 64, 65535, 65535},  // capped
      {1ull << 62, 1ull << 61, 64, 65535, 65535},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.total << " bytes, " << row.free << " free");
    const auto counts = platform::DosFreeSpaceOf(row.total, row.free);
    EXPECT_EQ(counts.bytesPerSector, 512);
    EXPECT_EQ(counts.sectorsPerCluster, row.sectorsPerCluster);
    EXPECT_EQ(counts.availableClusters, row.availableClusters);
    EXPECT_EQ(counts.totalClusters, row.totalClusters);
    const std::uint64_t product =
        std::uint64_t{counts.bytesPerSector} * counts.sectorsPerCluster * counts.availableClusters;
    // A caller who multiplies the counts must not find more room than there is.
    EXPECT_LE(product, std::min(row.free, kCap));
  }
}

}  // namespace
