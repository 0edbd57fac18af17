#include "zendrak/kernel_imports.h"
#include "zendrak/zendrak.h"

namespace {

// The four counts of DOS function 36h, in the order DOS returns them.
struct DriveSpaceRecord {
  std::uint16_t total_clusters = 0;
  std::uint16_t avail_clusters = 0;
  std::uint16_t sectors_per_cluster = 0;
  std::uint16_t bytes_per_sector = 0;
};

constexpr std::uint16_t kInvalidDrive = 0xFFFF;

}  // namespace

extern "C" std::int16_t GETDRIVESPACE(std::int16_t drive, std::uint32_t* ulFreeSpace) {
  if (!zendrak::HasKernel()) {
    *ulFreeSpace = 0;
    return kZendrakFalse;
  }
  platform::DosRegisters regs;
  regs.ax = 0x3600;
  regs.dx = platform::LowByte(static_cast<std::uint16_t>(drive));
  zendrak::DOS3Call(regs);

  // DOS fills nothing for a drive it rejects; the record then stays zero.
  DriveSpaceRecord space;
  const bool known = regs.ax != kInvalidDrive;
  if (known) space = {regs.dx, regs.bx, regs.ax, regs.cx};
  *ulFreeSpace = std::uint32_t{space.bytes_per_sector} * space.sectors_per_cluster * space.avail_clusters;
  return known ? kZendrakTrue : kZendrakFalse;
}
