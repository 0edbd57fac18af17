/*
 * Answers two DOS functions from the host's file system. DOS3Call picks the handler by AX; the
 * handler turns the drive number into a host folder, asks for that volume's figures and puts them
 * in the registers or in conventional memory. The volume request reports errors through Fail,
 * which sets carry, while the free-space request reports them in AX alone and leaves carry as the
 * caller had it.
 */
#include "platform/dos/dos_interrupts.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "platform/dos/conventional_memory.h"
#include "platform/dos/dos_free_space.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/host_volume.h"
#include "platform/dos/text_case.h"

namespace platform {
namespace {

constexpr std::uint16_t kInvalidFunction = 0x01;
constexpr std::uint16_t kInvalidMemoryAddress = 0x09;
constexpr std::uint16_t kInvalidDrive = 0x0F;
constexpr std::uint16_t kDriveNotReady = 0x15;
constexpr std::uint16_t kInvalidDriveForFreeSpace = 0xFFFF;
constexpr char kNoLabel[] = "NO NAME";

// The host folder of a DOS drive number, or nullopt when there is no such drive.
std::optional<std::string> RootOfDrive(std::uint8_t number) {
  if (number == 0) return DriveRoot(CurrentDrive());
  // The bound is 26: number 3 gives C, while 27 would run past Z.
  if (number > 'Z' - 'A' + 1) return std::nullopt;
  return DriveRoot(static_cast<char>('A' + number - 1));
}

void Fail(DosRegisters& regs, std::uint16_t error) {
  regs.ax = error;
  regs.carry = true;
}

// Copies text into a field of a DOS record, cut to the field and blank-padded.
template <std::size_t N>
void SetBlankPadded(char (&field)[N], const std::string& text) {
  std::fill_n(field, N, ' ');
  std::copy_n(text.begin(), std::min(text.size(), N), field);
}

void GetFreeDiskSpace(DosRegisters& regs) {
  const auto root = RootOfDrive(LowByte(regs.dx));
  const auto space = root ? HostSpaceOf(*root) : std::nullopt;
  if (!space) {
    regs.ax = kInvalidDriveForFreeSpace;
    return;
  }
  const DosFreeSpace counts = DosFreeSpaceOf(space->totalBytes, space->freeBytes);
  regs.ax = counts.sectorsPerCluster;
  regs.bx = counts.availableClusters;
  regs.cx = counts.bytesPerSector;
  regs.dx = counts.totalClusters;
}

void GetVolumeInformation(DosRegisters& regs) {
  // Level, drive, host folder and target address are checked in this order, and nothing is written
  // to memory until all have passed.
  if (HighByte(regs.bx) != 0) return Fail(regs, kInvalidFunction);
  const auto root = RootOfDrive(LowByte(regs.bx));
  if (!root) return Fail(regs, kInvalidDrive);
  const auto volume = HostVolumeOf(*root);
  if (!volume) return Fail(regs, kDriveNotReady);
  // The record's last byte is not DOS's to write.
  const auto target = RealModeBytes(regs.ds, regs.dx, offsetof(VOLINFO, padding));
  if (target.empty()) return Fail(regs, kInvalidMemoryAddress);

  VOLINFO info{};
  info.vlevel = 0;
  info.vserial = volume->serial;
  SetBlankPadded(info.vlabel, volume->label.empty() ? kNoLabel : volume->label);
  SetBlankPadded(info.vfat, UCase(volume->fileSystem));
  // The target is 25 bytes, one less than the record, so its size bounds the copy rather than
  // sizeof(info).
  std::memcpy(target.data(), &info, target.size());
  regs.carry = false;
}

}  // namespace

void DOS3Call(DosRegisters& regs) {
  // Function 36h goes by AH alone, whatever AL holds; 6900h needs AL to be 0 as well.
  if (HighByte(regs.ax) == 0x36) return GetFreeDiskSpace(regs);
  if (regs.ax == 0x6900) return GetVolumeInformation(regs);
  Fail(regs, kInvalidFunction);
}

}  // namespace platform
