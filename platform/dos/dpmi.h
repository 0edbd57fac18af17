#pragma once
// The DPMI host's interrupt 31h, with the one function the program's library
// uses: 0300h, simulate a real-mode interrupt. Only interrupt 21h has a
// real-mode handler here (DOS3Call's).

#include <bit>
#include <cstddef>
#include <cstdint>

namespace platform {

// The real-mode register structure of function 0300h: 50 bytes, little-endian,
// filled by the caller and rewritten with the registers the handler returned.
static_assert(std::endian::native == std::endian::little, "DPMI structures are little-endian");
#pragma pack(push, 2)
struct RealModeCallBack {
  std::uint32_t DI;
  std::uint32_t SI;
  std::uint32_t BP;
  std::uint32_t reserved;  // must be 0
  std::uint32_t BX;
  std::uint32_t DX;
  std::uint32_t CX;
  std::uint32_t AX;
  std::uint16_t Flags;  // bit 0: the handler's carry flag
  std::uint16_t ES;
  std::uint16_t DS;
  std::uint16_t FS;
  std::uint16_t GS;
  std::uint16_t IP;  // not used for an interrupt
  std::uint16_t CS;  // not used for an interrupt
  std::uint16_t SP;  // SS:SP 0: the host supplies a real-mode stack
  std::uint16_t SS;
};
#pragma pack(pop)
static_assert(sizeof(RealModeCallBack) == 50);
static_assert(offsetof(RealModeCallBack, DI) == 0);
static_assert(offsetof(RealModeCallBack, SI) == 4);
static_assert(offsetof(RealModeCallBack, BP) == 8);
static_assert(offsetof(RealModeCallBack, reserved) == 12);
static_assert(offsetof(RealModeCallBack, BX) == 16);
static_assert(offsetof(RealModeCallBack, DX) == 20);
static_assert(offsetof(RealModeCallBack, CX) == 24);
static_assert(offsetof(RealModeCallBack, AX) == 28);
static_assert(offsetof(RealModeCallBack, Flags) == 32);
static_assert(offsetof(RealModeCallBack, ES) == 34);
static_assert(offsetof(RealModeCallBack, DS) == 36);
static_assert(offsetof(RealModeCallBack, FS) == 38);
static_assert(offsetof(RealModeCallBack, GS) == 40);
static_assert(offsetof(RealModeCallBack, IP) == 42);
static_assert(offsetof(RealModeCallBack, CS) == 44);
static_assert(offsetof(RealModeCallBack, SP) == 46);
static_assert(offsetof(RealModeCallBack, SS) == 48);

inline constexpr std::uint16_t kCarryFlag = 0x0001;

// The protected-mode registers of an interrupt 31h call. ES:DI, a far pointer,
// is a pointer here.
struct DpmiRegisters {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  RealModeCallBack* es_di = nullptr;
  bool carry = false;
};

// Function 0300h (AX): BL = the interrupt, BH = flags (0), CX = words to copy
// from the protected-mode stack (the handler reads none), ES:DI = the structure.
// The handler gets the low words of its registers and DS, ES and carry; the
// structure gets back what the handler returned. Carry set on failure, with AX =
// 8001h (a function or interrupt this host does not provide) or 8021h (BH not 0,
// or no structure).
void Int31(DpmiRegisters& regs);

}  // namespace platform
