// ZENDRAK answering through the platform's DOS and DPMI services.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/dos/conventional_memory.h"
#include "platform/dos/dos_paths.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/zendrak/zendrak_library.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kLargestFreeSpace = 2147450880;  // 65535 clusters of 32 KiB

// The library loaded, K: mapped to a fresh folder, the current drive and
// directory put back.
class ZendrakTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(platform::MapDrive('K', folder_.host().string())); }

  // What DOS itself says of a drive's free space.
  static std::uint32_t DosFreeBytes(std::uint8_t drive) {
    platform::DosRegisters regs;
    regs.ax = 0x3600;
    regs.dx = drive;
    platform::DOS3Call(regs);
    return std::uint32_t{regs.ax} * regs.bx * regs.cx;
  }

  // What DOS itself writes for a drive's volume information.
  static VOLINFO DosVolumeInfo(std::uint8_t drive) {
    const std::uint32_t block = platform::GlobalDosAlloc(sizeof(VOLINFO));
    platform::DosRegisters regs;
    regs.ax = 0x6900;
    regs.bx = drive;
    regs.ds = static_cast<std::uint16_t>(block >> 16);
    platform::DOS3Call(regs);
    VOLINFO info;
    std::memcpy(&info, platform::SelectorBlock(static_cast<std::uint16_t>(block)).data(), sizeof info);
    platform::GlobalDosFree(static_cast<std::uint16_t>(block));
    return info;
  }

  zendrak_test::ZendrakLibrary zendrak;
  kavelto::testing::TempWindowsDir folder_;
  kavelto::testing::ScopedDosDirectory savedDirectory_;
};

TEST_F(ZendrakTest, GetDriveSpaceAnswersForDrivesDosKnowsAndReachesDosWithTheLowByte) {
  const struct {
    std::int16_t drive;
    std::uint8_t dosDrive;  // 0: DOS does not know it
  } rows[] = {
      {0, 3},              // the current drive, C:
      {3, 3},              // C:
      {11, 11},            // K:, mapped
      {26, 0},             // Z:, no such drive
      {27, 0},   {-1, 0},  // DL = FFh
      {-253, 3},           // DL = 03h: C:
  };
  ASSERT_TRUE(platform::ChDrive("C:"));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.drive);
    std::uint32_t free = 0xDEADBEEF;
    const std::int16_t result = zendrak.getDriveSpace(row.drive, &free);
    if (row.dosDrive == 0) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(free, 0u) << "the output is written on failure";
      continue;
    }
    EXPECT_EQ(result, -1);
    EXPECT_LE(free, kLargestFreeSpace);
    // Asked again when the disk changed in between.
    const std::uint32_t dos = DosFreeBytes(row.dosDrive);
    if (free != dos) {
      EXPECT_EQ(free, DosFreeBytes(row.dosDrive)) << "DOS says " << dos;
    }
  }
}

TEST_F(ZendrakTest, DriveZeroIsTheDriveTheProgramMadeCurrent) {
  const fs::path vanishing = folder_.host() / "vanishing";
  fs::create_directory(vanishing);
  ASSERT_TRUE(platform::MapDrive('M', vanishing.string()));
  ASSERT_TRUE(platform::ChDrive("M:"));
  std::uint32_t free = 0;
  VOLINFO info{};
  EXPECT_EQ(zendrak.getDriveSpace(0, &free), -1);
  EXPECT_EQ(zendrak.getVolInfo(0, &info), -1);
  fs::remove(vanishing);
  EXPECT_EQ(zendrak.getDriveSpace(0, &free), 0) << "drive 0 is not M:";
  EXPECT_EQ(zendrak.getVolInfo(0, &info), 0) << "drive 0 is not M:";
  EXPECT_EQ(zendrak.getDriveSpace(3, &free), -1);
}

TEST_F(ZendrakTest, GetVolInfoCopiesWhatDosWrites) {
  ASSERT_TRUE(platform::ChDrive("K:"));
  for (std::int16_t drive : {0, 3, 11}) {
    SCOPED_TRACE(drive);
    VOLINFO info;
    std::memset(&info, 0xCC, sizeof info);
    ASSERT_EQ(zendrak.getVolInfo(drive, &info), -1);
    const VOLINFO dos = DosVolumeInfo(drive == 0 ? 11 : static_cast<std::uint8_t>(drive));
    EXPECT_EQ(std::memcmp(&info, &dos, sizeof info), 0);
    EXPECT_EQ(info.padding, 0) << "copied as found in the fresh block";
  }
}

TEST_F(ZendrakTest, GetVolInfoFailsForDrivesDosRejectsAndStillWritesTheBlock) {
  for (std::int16_t drive : {26, 27, -1, -253}) {  // -253: BL = 03h, but BH = FFh
    SCOPED_TRACE(drive);
    VOLINFO info;
    std::memset(&info, 0xCC, sizeof info);
    EXPECT_EQ(zendrak.getVolInfo(drive, &info), 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
    for (std::size_t i = 0; i < sizeof info; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
  }
}

TEST_F(ZendrakTest, TheLibraryUsesTheProgramsConventionalMemory) {
  // GETVOLINFO gives its block back: the same block is the lowest free again.
  const std::uint32_t before = platform::GlobalDosAlloc(sizeof(VOLINFO));
  platform::GlobalDosFree(static_cast<std::uint16_t>(before));
  VOLINFO info;
  zendrak.getVolInfo(3, &info);
  zendrak.getVolInfo(26, &info);
  const std::uint32_t after = platform::GlobalDosAlloc(sizeof(VOLINFO));
  EXPECT_EQ(after, before);

  // DPMICALL's DOS writes into a block the program allocated.
  RealModeCallBack regs{};
  regs.AX = 0x6900;
  regs.BX = 3;
  regs.DS = static_cast<std::uint16_t>(after >> 16);
  zendrak.dpmiCall(&regs);
  EXPECT_EQ(regs.Flags & platform::kCarryFlag, 0);
  const VOLINFO dos = DosVolumeInfo(3);
  EXPECT_EQ(std::memcmp(platform::SelectorBlock(static_cast<std::uint16_t>(after)).data(), &dos, 25), 0);
  platform::GlobalDosFree(static_cast<std::uint16_t>(after));
}

TEST_F(ZendrakTest, DpmiCallReportsDosFailureInFlags) {
  RealModeCallBack regs{};
  regs.AX = 0x3600;
  regs.DX = 26;
  zendrak.dpmiCall(&regs);
  EXPECT_EQ(regs.AX & 0xFFFF, 0xFFFFu);

  RealModeCallBack volume{};
  volume.AX = 0x6900;
  volume.BX = 26;
  zendrak.dpmiCall(&volume);
  EXPECT_EQ(volume.Flags & platform::kCarryFlag, platform::kCarryFlag);
  EXPECT_EQ(volume.AX, 0x0Fu);
}

}  // namespace
