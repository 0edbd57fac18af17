#pragma once
// The Windows figures of the machine, taken from the host:
//   GetFreeSpace            the kernel's available memory (MemAvailable of
//                           /proc/meminfo), capped at the largest 32-bit number.
//   GetFreeSystemResources  percent free of two host limits that play the roles
//                           of Windows's two resource heaps: GDI (1), the
//                           process's open-file limit (descriptors it may still
//                           open); USER (2), the system's task table (threads-max
//                           against the tasks that exist).
//   GetVersion              the interface versions this platform provides:
//                           Windows 3.10 on DOS 6.20.
//   GetWinFlags             the host processor (any x86 newer than an 80386 is
//                           an 80486, the newest these flags name; others set no
//                           processor bit), its coprocessor, and the mode the host
//                           runs programs in: protected, with paging, which is
//                           386-enhanced mode's; and the Windows interface
//                           emulated on a non-Windows system.

#include <cstdint>

namespace platform {

inline constexpr std::uint32_t WF_PMODE = 0x0001;
inline constexpr std::uint32_t WF_CPU286 = 0x0002;
inline constexpr std::uint32_t WF_CPU386 = 0x0004;
inline constexpr std::uint32_t WF_CPU486 = 0x0008;
inline constexpr std::uint32_t WF_STANDARD = 0x0010;
inline constexpr std::uint32_t WF_ENHANCED = 0x0020;
inline constexpr std::uint32_t WF_CPU086 = 0x0040;
inline constexpr std::uint32_t WF_CPU186 = 0x0080;
inline constexpr std::uint32_t WF_80x87 = 0x0400;
inline constexpr std::uint32_t WF_PAGING = 0x0800;
inline constexpr std::uint32_t WF_WLO = 0x8000;

inline constexpr std::uint16_t GFSR_GDIRESOURCES = 1;
inline constexpr std::uint16_t GFSR_USERRESOURCES = 2;

// Free global memory in bytes. There is one kind of memory: flags change nothing.
std::uint32_t GetFreeSpace(std::uint16_t flags);

// Percent free (0 to 100) of GFSR_GDIRESOURCES or GFSR_USERRESOURCES; 0 for any
// other index, or when the host does not tell.
std::uint16_t GetFreeSystemResources(std::uint16_t index);

// Low word: Windows major (low byte) and minor (high byte); high word: DOS major
// (high byte) and minor (low byte).
std::uint32_t GetVersion();

std::uint32_t GetWinFlags();

}  // namespace platform
