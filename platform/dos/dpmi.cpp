/*
 * Serves a DPMI call by loading DosRegisters from the caller's structure, running DOS3Call on them
 * and writing the results back into it. Int31 checks the request first, so a refused call leaves
 * the structure untouched and answers only in AX and carry.
 */
#include "platform/dos/dpmi.h"

#include "platform/dos/dos_interrupts.h"

namespace platform {
namespace {

constexpr std::uint16_t kSimulateRealModeInterrupt = 0x0300;
constexpr std::uint8_t kDosInterrupt = 0x21;
constexpr std::uint16_t kUnsupportedFunction = 0x8001;
constexpr std::uint16_t kInvalidValue = 0x8021;

constexpr std::uint16_t LowWord(std::uint32_t value) { return static_cast<std::uint16_t>(value); }
// Replaces the low half only: 0x12345678 with word 0x4C00 gives 0x12344C00.
constexpr std::uint32_t WithLowWord(std::uint32_t value, std::uint16_t word) {
  return (value & 0xFFFF0000u) | word;
}

void Fail(DpmiRegisters& regs, std::uint16_t error) {
  regs.ax = error;
  regs.carry = true;
}

// Runs the DOS handler on the real-mode registers of the structure.
void SimulateDosInterrupt(RealModeCallBack& frame) {
  DosRegisters regs;
  regs.ax = LowWord(frame.AX);
  regs.bx = LowWord(frame.BX);
  regs.cx = LowWord(frame.CX);
  regs.dx = LowWord(frame.DX);
  regs.si = LowWord(frame.SI);
  regs.di = LowWord(frame.DI);
  regs.ds = frame.DS;
  regs.es = frame.ES;
  regs.carry = (frame.Flags & kCarryFlag) != 0;
  DOS3Call(regs);
  frame.AX = WithLowWord(frame.AX, regs.ax);
  frame.BX = WithLowWord(frame.BX, regs.bx);
  frame.CX = WithLowWord(frame.CX, regs.cx);
  frame.DX = WithLowWord(frame.DX, regs.dx);
  frame.SI = WithLowWord(frame.SI, regs.si);
  frame.DI = WithLowWord(frame.DI, regs.di);
  frame.DS = regs.ds;
  frame.ES = regs.es;
  // Only bit 0 comes from the handler; the caller's other flag bits stay.
  frame.Flags = static_cast<std::uint16_t>((frame.Flags & ~kCarryFlag) | (regs.carry ? kCarryFlag : 0));
}

}  // namespace

void Int31(DpmiRegisters& regs) {
  if (regs.ax != kSimulateRealModeInterrupt) return Fail(regs, kUnsupportedFunction);
  // The null test must come before the structure is dereferenced below.
  if (HighByte(regs.bx) != 0 || regs.es_di == nullptr) return Fail(regs, kInvalidValue);
  if (LowByte(regs.bx) != kDosInterrupt) return Fail(regs, kUnsupportedFunction);
  SimulateDosInterrupt(*regs.es_di);
  // Carry here says only that the simulation ran; the handler's own carry is in the structure's
  // Flags.
  regs.carry = false;
}

}  // namespace platform
