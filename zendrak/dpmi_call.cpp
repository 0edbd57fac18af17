#include "zendrak/kernel_imports.h"
#include "zendrak/zendrak.h"

extern "C" void DPMICALL(RealModeCallBack* fptr) {
  if (!zendrak::HasKernel()) {
    fptr->Flags |= platform::kCarryFlag;  // as DOS reports a failure
    return;
  }
  platform::DpmiRegisters regs;
  regs.ax = 0x0300;  // simulate a real-mode interrupt
  regs.bx = 0x0021;  // BL: interrupt 21h; BH: no flags
  regs.cx = 0;       // no words from the protected-mode stack
  regs.es_di = fptr;
  zendrak::Int31(regs);
}
