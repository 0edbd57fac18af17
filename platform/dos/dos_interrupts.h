#pragma once
// The DOS services of interrupt 21h that the program's library asks for, reached
// as Windows programs reach them, through DOS3Call. Drive numbers are DOS's:
// 0 the current drive, 1 A:, 2 B:, 3 C:, and so on.
//
//   AH = 36h      free disk space of drive DL. Answers AX = sectors per cluster
//                 (FFFFh for a drive that does not exist or cannot be read),
//                 BX = available clusters, CX = bytes per sector, DX = total
//                 clusters. The counts never multiply past 32 bits: large drives
//                 are reported as 65535 clusters of 32 KiB at most, just under
//                 2 GB, as DOS reports them.
//   AX = 6900h    volume information of drive BL at information level BH (only
//                 0): writes a VOLINFO at DS:DX (its last byte untouched). Carry
//                 set on failure, with AX = 1 (level not 0), 9 (DS:DX not in
//                 conventional memory), 0Fh (no such drive) or 15h (drive not
//                 ready: its folder cannot be reached).
// Any other function answers carry set, AX = 1 (invalid function).

#include <bit>
#include <cstddef>
#include <cstdint>

namespace platform {

struct DosRegisters {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
  std::uint16_t si = 0;
  std::uint16_t di = 0;
  std::uint16_t ds = 0;
  std::uint16_t es = 0;
  bool carry = false;
};

constexpr std::uint8_t HighByte(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }
constexpr std::uint8_t LowByte(std::uint16_t word) { return static_cast<std::uint8_t>(word); }

// The record function 6900h writes: 26 bytes, little-endian, no terminators.
static_assert(std::endian::native == std::endian::little, "DOS records are little-endian");
#pragma pack(push, 1)
struct VOLINFO {
  std::uint16_t vlevel;  // information level, 0
  std::uint32_t vserial;
  char vlabel[11];       // blank-padded
  char vfat[8];          // file-system type, blank-padded
  std::uint8_t padding;  // not written
};
#pragma pack(pop)
static_assert(sizeof(VOLINFO) == 26);
static_assert(offsetof(VOLINFO, vlevel) == 0);
static_assert(offsetof(VOLINFO, vserial) == 2);
static_assert(offsetof(VOLINFO, vlabel) == 6);
static_assert(offsetof(VOLINFO, vfat) == 17);
static_assert(offsetof(VOLINFO, padding) == 25);

// Interrupt 21h with the registers as given; the answer replaces them.
void DOS3Call(DosRegisters& regs);

}  // namespace platform
