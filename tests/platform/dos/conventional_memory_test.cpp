/*
 * Exercises an allocator of DOS memory that packs two addresses into one 32-bit result: the
 * real-mode segment in the high word and the selector in the low word. SelectorBlock and
 * RealModeBytes must reach the same bytes through either, and GlobalDosFree takes the selector.
 * The tests also cover reuse of freed room, refused selectors, exhaustion and the upper end of
 * real-mode addresses.
 */
#include "platform/dos/conventional_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/fresh_platform_state.h"

namespace {

using platform::GlobalDosAlloc;
using platform::GlobalDosFree;
using platform::RealModeBytes;
using platform::SelectorBlock;

// For example, a block of 0x12340056 has segment 0x1234 and selector 0x0056.
std::uint16_t SegmentOf(std::uint32_t block) { return static_cast<std::uint16_t>(block >> 16); }
std::uint16_t SelectorOf(std::uint32_t block) { return static_cast<std::uint16_t>(block); }

// Each test starts with no block allocated.
class ConventionalMemory : public ::testing::Test {
 private:
  kavelto::testing::FreshPlatformState fresh_;
};

TEST_F(ConventionalMemory, ABlockIsReachedByItsSelectorAndByItsRealModeSegment) {
  const std::uint32_t block = GlobalDosAlloc(26);
  ASSERT_NE(block, 0u);
  const auto bytes = SelectorBlock(SelectorOf(block));
  ASSERT_GE(bytes.size(), 26u);
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::byte b) { return b == std::byte{0}; }));

  bytes[3] = std::byte{0x5A};
  const auto real = RealModeBytes(SegmentOf(block), 3, 1);
  ASSERT_EQ(real.size(), 1u);
  EXPECT_EQ(real[0], std::byte{0x5A});
  // A segment counts units of 16 bytes, so this is the block's linear end; 0xA0000 is 640 KiB.
  EXPECT_LT(std::size_t{SegmentOf(block)} * 16 + bytes.size(), 0xA0000u);
  EXPECT_EQ(GlobalDosFree(SelectorOf(block)), 0);
}

TEST_F(ConventionalMemory, BlocksDoNotOverlapAndFreedRoomIsReused) {
  const std::uint32_t first = GlobalDosAlloc(100);
  const std::uint32_t second = GlobalDosAlloc(100);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(SelectorOf(first), SelectorOf(second));
  const auto a = SelectorBlock(SelectorOf(first));
  const auto b = SelectorBlock(SelectorOf(second));
  EXPECT_TRUE(a.data() + a.size() <= b.data() || b.data() + b.size() <= a.data());

  EXPECT_EQ(GlobalDosFree(SelectorOf(first)), 0);
  const std::uint32_t again = GlobalDosAlloc(100);
  // The freed room gives back the same segment and the same selector.
  EXPECT_EQ(again, first);
  GlobalDosFree(SelectorOf(again));
  GlobalDosFree(SelectorOf(second));
}

TEST_F(ConventionalMemory, ABadSelectorIsRefused) {
  const std::uint32_t block = GlobalDosAlloc(16);
  const std::uint16_t selector = SelectorOf(block);
  ASSERT_EQ(GlobalDosFree(selector), 0);
  // Zero means success; a refused selector is returned unchanged.
  EXPECT_EQ(GlobalDosFree(selector), selector) << "freed twice";
  EXPECT_TRUE(SelectorBlock(selector).empty());
  EXPECT_EQ(GlobalDosFree(0x1234), 0x1234);
  EXPECT_TRUE(SelectorBlock(0).empty());
}

TEST_F(ConventionalMemory, RequestsThatCannotBeMetGiveZero) {
  EXPECT_EQ(GlobalDosAlloc(0), 0u);
  EXPECT_EQ(GlobalDosAlloc(1024 * 1024), 0u);

  std::vector<std::uint32_t> blocks;
  for (std::uint32_t block; (block = GlobalDosAlloc(64 * 1024)) != 0;) blocks.push_back(block);
  EXPECT_FALSE(blocks.empty());
  // Ten blocks of 64 KiB would fill all 640 KiB, leaving nothing for other uses.
  EXPECT_LT(blocks.size(), 10u) << "more than 640 KiB handed out";
  EXPECT_EQ(GlobalDosAlloc(64 * 1024), 0u);
  for (auto block : blocks) GlobalDosFree(SelectorOf(block));
  EXPECT_NE(GlobalDosAlloc(64 * 1024), 0u) << "freed room not given again";
}

TEST_F(ConventionalMemory, RealModeBytesStayBelowOneMebibyte) {
  // 0xFFFF * 16 + 0x000F is 0xFFFFF; one more reaches 0x100000. From offset 0 only 16 bytes
  // remain, so a request for 26 gives an empty span, not a shortened one.
  EXPECT_EQ(RealModeBytes(0xFFFF, 0x000F, 1).size(), 1u);  // the last byte
  EXPECT_TRUE(RealModeBytes(0xFFFF, 0x0010, 1).empty());
  EXPECT_TRUE(RealModeBytes(0xFFFF, 0x0000, 26).empty());
}

}  // namespace
