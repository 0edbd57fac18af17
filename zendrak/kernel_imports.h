#pragma once
// The platform services this library calls, reached through the table the loader
// binds before LibMain runs, so the library uses the program's own DOS machine
// (its current drive, its conventional memory) and links none of it itself.

#include "platform/modules/module_definition.h"

namespace zendrak {

extern const platform::KernelImports* kernel;

// false when the library was opened by another loader (dlopen) and its imports
// were never bound: every export then answers its failure value.
inline bool HasKernel() { return kernel != nullptr; }

inline void DOS3Call(platform::DosRegisters& regs) { kernel->DOS3Call(regs); }
inline void Int31(platform::DpmiRegisters& regs) { kernel->Int31(regs); }
inline std::uint32_t GlobalDosAlloc(std::uint32_t bytes) { return kernel->GlobalDosAlloc(bytes); }
inline std::uint16_t GlobalDosFree(std::uint16_t selector) { return kernel->GlobalDosFree(selector); }
inline std::span<std::byte> SelectorBlock(std::uint16_t selector) { return kernel->SelectorBlock(selector); }
inline bool UnlockSegment(std::uint16_t segment) { return kernel->UnlockSegment(segment); }

}  // namespace zendrak
