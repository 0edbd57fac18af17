/*
 * Lets DOS write the volume information into a temporary conventional-memory block, which
 * real-mode code can address, then copies it to the caller and frees it.
 */
#include <algorithm>
#include <cstring>

#include "zendrak/kernel_imports.h"
#include "zendrak/zendrak.h"

extern "C" std::int16_t GETVOLINFO(std::int16_t drive, VOLINFO* target) {
  const std::uint32_t block = zendrak::HasKernel() ? zendrak::GlobalDosAlloc(sizeof(VOLINFO)) : 0;
  if (block == 0) {
    *target = VOLINFO{};
    return kZendrakFalse;
  }
  // DOS writes through the real-mode segment; this code reads and frees through the selector.
  const auto segment = static_cast<std::uint16_t>(block >> 16);
  const auto selector = static_cast<std::uint16_t>(block);

  RealModeCallBack regs{};
  regs.AX = 0x6900;                                           // get volume information
  // Sign extension fills BH for negative drives: -253 gives BL 03h but BH FFh, so DOS rejects it.
  regs.BX = static_cast<std::uint32_t>(std::int32_t{drive});  // BL drive, BH level 0
  regs.DX = 0;
  regs.DS = segment;
  DPMICALL(&regs);

  const auto bytes = zendrak::SelectorBlock(selector);
  std::memcpy(target, bytes.data(), std::min(bytes.size(), sizeof(VOLINFO)));
  zendrak::GlobalDosFree(selector);
  return (regs.Flags & platform::kCarryFlag) == 0 ? kZendrakTrue : kZendrakFalse;
}
