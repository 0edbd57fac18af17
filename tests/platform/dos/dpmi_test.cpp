/*
 * Sends interrupt 31h requests through platform::Int31 and checks the two places where an answer
 * shows: the request's own DpmiRegisters, and the frame that es_di points to. The frame carries
 * register values into the simulated interrupt and its results back out, so the tests fill it
 * first and read it again after the call.
 */
#include "platform/dos/dpmi.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_interrupts.h"

namespace {

using platform::DpmiRegisters;
using platform::RealModeCallBack;

DpmiRegisters SimulateInterrupt(std::uint16_t bx, RealModeCallBack* frame) {
  DpmiRegisters regs;
  regs.ax = 0x0300;
  regs.bx = bx;
  regs.es_di = frame;
  platform::Int31(regs);
  return regs;
}

TEST(Dpmi, SimulatedInterrupt21hReturnsDosRegistersInTheStructure) {
  platform::DosRegisters direct;
  direct.ax = 0x3600;
  direct.dx = 3;
  platform::DOS3Call(direct);

  RealModeCallBack frame{};
  frame.AX = 0xABCD3600;  // the upper halves are not the 16-bit handler's
  frame.DX = 0x12340003;
  frame.Flags = 0x0202 | platform::kCarryFlag;
  const DpmiRegisters regs = SimulateInterrupt(0x0021, &frame);
  // This carry belongs to the interrupt 31h request, the one in frame.Flags to the simulated
  // handler. Here the first is clear while the second stays set.
  EXPECT_FALSE(regs.carry);
  EXPECT_EQ(frame.AX, 0xABCD0000u | direct.ax);
  EXPECT_EQ(frame.BX, direct.bx);
  EXPECT_EQ(frame.CX, direct.cx);
  EXPECT_EQ(frame.DX, 0x12340000u | direct.dx);
  EXPECT_EQ(frame.Flags, 0x0202 | platform::kCarryFlag) << "36h leaves carry as it was";
}

TEST(Dpmi, TheHandlersCarryComesBackInFlags) {
  RealModeCallBack frame{};
  frame.AX = 0x6900;
  frame.BX = 26;  // Z:, not a drive
  frame.Flags = 0x0200;
  SimulateInterrupt(0x0021, &frame);
  // The frame went in as 0x0200 with carry clear, so the bit must come from the handler.
  EXPECT_EQ(frame.Flags, 0x0200 | platform::kCarryFlag);
  EXPECT_EQ(frame.AX, 0x0Fu);
}

TEST(Dpmi, CallsThisHostCannotServeAreRefused) {
  RealModeCallBack frame{};
  const struct {
    std::uint16_t ax, bx;
    RealModeCallBack* structure;
    std::uint16_t error;
  } rows[] = {
      {0x0301, 0x0021, &frame, 0x8001},  // another function
      {0x0300, 0x0013, &frame, 0x8001},  // an interrupt without a handler
      {0x0300, 0x0121, &frame, 0x8021},  // flags in BH
      {0x0300, 0x0021, nullptr, 0x8021},
  };
  for (const auto& row : rows) {
    DpmiRegisters regs;
    regs.ax = row.ax;
    regs.bx = row.bx;
    regs.es_di = row.structure;
    platform::Int31(regs);
    EXPECT_TRUE(regs.carry);
    EXPECT_EQ(regs.ax, row.error);
  }
}

}  // namespace
