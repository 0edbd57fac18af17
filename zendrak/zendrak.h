#pragma once
// ZENDRAK, the disk-information library: free space and volume information of a
// drive, asked of DOS. Exported by name and by ordinal (1 GETDRIVESPACE,
// 2 DPMICALL, 3 GETVOLINFO). Drives: 0 the current drive, 1 A:, 2 B:, 3 C:, …
// The library keeps no state between calls. Opened by another loader than the
// program's, without its DOS services, every function answers its failure.

#include <cstdint>

#include "platform/dos/dos_interrupts.h"
#include "platform/dos/dpmi.h"

using platform::RealModeCallBack;
using platform::VOLINFO;

// Results of the true/false functions, usable as the program's true and false.
inline constexpr std::int16_t kZendrakTrue = -1;
inline constexpr std::int16_t kZendrakFalse = 0;

extern "C" {

// Stores the drive's free bytes (a 32-bit product, modulo 2^32) through
// ulFreeSpace, also on failure, when the number means nothing.
std::int16_t GETDRIVESPACE(std::int16_t drive, std::uint32_t* ulFreeSpace);

// Real-mode interrupt 21h with the registers of fptr, through DPMI function
// 0300h; the registers DOS returned replace them. Whether DOS succeeded is bit 0
// of Flags; a failure of the DPMI call itself is not reported.
void DPMICALL(RealModeCallBack* fptr);

// Copies the drive's volume information (DOS function 6900h, level 0) to target,
// also on failure, when its bytes mean nothing.
std::int16_t GETVOLINFO(std::int16_t drive, VOLINFO* target);
}
