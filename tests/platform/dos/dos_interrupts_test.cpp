/*
 * Calls DOS3Call with filled register sets and compares the answers with what the host volume
 * functions report. Function 3600h returns free space and signals failure by AX = FFFFh alone;
 * function 6900h writes a volume record to real-mode memory and signals failure by the carry flag,
 * with an error code in AX. The fixture maps a temporary folder as K:, so the drives under test
 * include one that the test controls.
 */
#include "platform/dos/dos_interrupts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/dos/conventional_memory.h"
#include "platform/dos/dos_free_space.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/host_volume.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::DosRegisters;

// DOS counts drives from 1 for A:, which leaves 0 for the current drive.
constexpr std::uint8_t kDriveC = 3, kDriveK = 11, kDriveZ = 26;

// Drive K: is a fresh folder; the current drive and directory are put back afterwards.
class DosInterruptsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(platform::MapDrive('K', folder_.host().string())); }

  static DosRegisters FreeSpaceOf(std::uint8_t drive) {
    DosRegisters regs;
    regs.ax = 0x3600;
    regs.dx = drive;
    // A mark in the registers that a failed call must leave alone.
    regs.bx = regs.cx = 0x4242;
    platform::DOS3Call(regs);
    return regs;
  }

  // Members are destroyed in reverse order: the directory is put back while the folder and the
  // platform state still exist.
  kavelto::testing::FreshPlatformState fresh_;
  kavelto::testing::TempWindowsDir folder_;
  kavelto::testing::ScopedDosDirectory savedDirectory_;
};

TEST_F(DosInterruptsTest, FreeSpaceDescribesTheHostVolumeUnderTheDrive) {
  for (std::uint8_t drive : {kDriveC, kDriveK}) {
    SCOPED_TRACE(int{drive});
    const DosRegisters regs = FreeSpaceOf(drive);
    ASSERT_NE(regs.ax, 0xFFFF);
    const std::string root = drive == kDriveC ? "/" : folder_.host().string();
    const auto host = platform::HostSpaceOf(root);
    // The free clusters in BX are not compared below, since free space may change between the two
    // queries.
    ASSERT_TRUE(host);
    const auto expected = platform::DosFreeSpaceOf(host->totalBytes, host->freeBytes);
    EXPECT_EQ(regs.ax, expected.sectorsPerCluster);
    EXPECT_EQ(regs.cx, expected.bytesPerSector);
    EXPECT_EQ(regs.dx, expected.totalClusters);
  }
}

TEST_F(DosInterruptsTest, FreeSpaceOfAnUnknownDriveIsFFFFhAndNothingElse) {
  const fs::path gone = folder_.host() / "gone";
  fs::create_directory(gone);
  ASSERT_TRUE(platform::MapDrive('L', gone.string()));
  fs::remove(gone);  // a drive that is not ready
  // 12 is L:, whose folder is gone; Z: is not mapped; 27 and 255 lie beyond the last letter.
  for (std::uint8_t drive : {std::uint8_t{12}, kDriveZ, std::uint8_t{27}, std::uint8_t{0xFF}}) {
    SCOPED_TRACE(int{drive});
    const DosRegisters regs = FreeSpaceOf(drive);
    EXPECT_EQ(regs.ax, 0xFFFF);
    EXPECT_EQ(regs.bx, 0x4242);
    EXPECT_EQ(regs.cx, 0x4242);
    EXPECT_EQ(regs.dx, drive);
  }
}

TEST_F(DosInterruptsTest, DriveZeroIsTheCurrentDrive) {
  const fs::path vanishing = folder_.host() / "vanishing";
  fs::create_directory(vanishing);
  ASSERT_TRUE(platform::MapDrive('M', vanishing.string()));
  ASSERT_TRUE(platform::ChDrive("M:"));
  EXPECT_NE(FreeSpaceOf(0).ax, 0xFFFF);
  // Removing the folder under M: tells the drives apart: drive 0 must now fail while C: still
  // answers.
  fs::remove(vanishing);
  EXPECT_EQ(FreeSpaceOf(0).ax, 0xFFFF) << "drive 0 is not M:";
  EXPECT_NE(FreeSpaceOf(kDriveC).ax, 0xFFFF);
}

// Also cuts a text longer than the width, as the fixed fields of the record hold no more and have
// no terminator.
std::string BlankPadded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Calls function 6900h with a fresh block whose last byte holds a mark.
struct VolumeAnswer {
  DosRegisters regs;
  platform::VOLINFO info;
};
// The low byte of bx is the drive and the high byte the information level. The record is copied
// out before its block is freed.
VolumeAnswer VolumeInformation(std::uint16_t bx) {
  const std::uint32_t block = platform::GlobalDosAlloc(sizeof(platform::VOLINFO));
  const auto bytes = platform::SelectorBlock(static_cast<std::uint16_t>(block));
  // Offset 25 is the last byte of the record; the rest of a new block is zero, which lets the
  // failure test see whether anything was written.
  bytes[25] = std::byte{0xA5};
  VolumeAnswer answer{};
  answer.regs.ax = 0x6900;
  answer.regs.bx = bx;
  // DS:DX takes the real-mode segment, while the test reads the same memory through the selector.
  answer.regs.ds = static_cast<std::uint16_t>(block >> 16);
  answer.regs.dx = 0;
  platform::DOS3Call(answer.regs);
  std::memcpy(&answer.info, bytes.data(), sizeof answer.info);
  platform::GlobalDosFree(static_cast<std::uint16_t>(block));
  return answer;
}

TEST_F(DosInterruptsTest, VolumeInformationFillsTheRecordAtDsDx) {
  const auto host = platform::HostVolumeOf("/");
  ASSERT_TRUE(host);
  const auto answer = VolumeInformation(kDriveC);
  ASSERT_FALSE(answer.regs.carry);
  EXPECT_EQ(std::uint16_t{answer.info.vlevel}, 0);  // copies: packed fields may be misaligned
  EXPECT_EQ(std::uint32_t{answer.info.vserial}, host->serial);
  const std::string label(answer.info.vlabel, 11), type(answer.info.vfat, 8);
  EXPECT_EQ(label, BlankPadded(host->label.empty() ? "NO NAME" : host->label, 11));
  ASSERT_FALSE(host->fileSystem.empty());
  std::string upper = host->fileSystem;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(type, BlankPadded(upper, 8));
  EXPECT_EQ(answer.info.padding, 0xA5) << "the last byte is not DOS's";
}

TEST_F(DosInterruptsTest, VolumeInformationOfDriveZeroFollowsTheCurrentDrive) {
  ASSERT_TRUE(platform::ChDrive("K:"));
  const auto current = VolumeInformation(0);
  const auto k = VolumeInformation(kDriveK);
  ASSERT_FALSE(current.regs.carry);
  // Whole records can be compared because both blocks start as zeros with the same mark.
  EXPECT_EQ(std::memcmp(&current.info, &k.info, sizeof current.info), 0);
}

TEST_F(DosInterruptsTest, VolumeInformationFailuresSetCarryWithDosErrors) {
  ASSERT_TRUE(platform::MapDrive('L', (folder_.host() / "gone").string()));
  // The level is judged before the drive: 00FFh fails with 0Fh for its drive, but FFFFh, with the
  // same drive byte, fails with 01h for its level.
  const struct {
    std::uint16_t bx;
    std::uint16_t error;
  } rows[] = {
      {kDriveZ, 0x0F},  // no such drive
      {12, 0x15},       // L:, whose folder is gone
      {0x00FF, 0x0F},   // drive 255
      {0x0103, 0x01},   // information level 1
      {0xFFFF, 0x01},   // drive -1 as GETVOLINFO passes it: BH = FFh
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.bx);
    const auto answer = VolumeInformation(row.bx);
    EXPECT_TRUE(answer.regs.carry);
    EXPECT_EQ(answer.regs.ax, row.error);
    EXPECT_EQ(std::uint32_t{answer.info.vserial}, 0u) << "written on failure";
    EXPECT_EQ(answer.info.vlabel[0], 0) << "written on failure";
  }

  // FFFFh:FFF0h is linear address 10FFE0h, beyond the first mebibyte, so there is no room for the
  // record although the drive is valid.
  DosRegisters outside;
  outside.ax = 0x6900;
  outside.bx = kDriveC;
  outside.ds = 0xFFFF;
  outside.dx = 0xFFF0;
  platform::DOS3Call(outside);
  EXPECT_TRUE(outside.carry);
  EXPECT_EQ(outside.ax, 0x09);
}

TEST(DosInterrupts, OtherFunctionsAreInvalid) {
  // 6901h shares its high byte with the volume function, yet the low byte makes it another,
  // invalid one.
  for (std::uint16_t ax : {0x3000, 0x6901, 0x4400}) {
    DosRegisters regs;
    regs.ax = ax;
    platform::DOS3Call(regs);
    EXPECT_TRUE(regs.carry);
    EXPECT_EQ(regs.ax, 0x01);
  }
}

}  // namespace
