#pragma once
// What a library loaded with LoadLibrary and the loader agree on. Each library
// exports one ModuleDefinition under the name kModuleDefinitionSymbol: the
// module's name and description, its entry point, its exports by ordinal, and
// the slot where the loader puts the platform services the module imports.
// Through those imports a library shares the process's single DOS machine
// (drives, conventional memory) with the program, as a Windows library shares
// KERNEL's.

#include <cstdint>
#include <span>

#include "platform/dos/dos_interrupts.h"
#include "platform/dos/dpmi.h"

namespace platform {

struct LoadedModule;
using HINSTANCE = LoadedModule*;
using FARPROC = void (*)();

struct KernelImports {
  void (*DOS3Call)(DosRegisters& regs);
  void (*Int31)(DpmiRegisters& regs);
  std::uint32_t (*GlobalDosAlloc)(std::uint32_t bytes);
  std::uint16_t (*GlobalDosFree)(std::uint16_t selector);
  std::span<std::byte> (*SelectorBlock)(std::uint16_t selector);
  bool (*UnlockSegment)(std::uint16_t segment);
};

struct ModuleExport {
  std::uint16_t ordinal;
  const char* name;
  FARPROC address;
};

using LibMainFunction = int (*)(HINSTANCE hInstance, std::uint16_t wDataSeg, std::uint16_t wHeapSize,
                                const char* lpszCmdLine);

struct ModuleDefinition {
  const char* moduleName;
  const char* description;
  std::uint16_t heapSize;
  // Runs once when the module is loaded; 0 refuses the load.
  LibMainFunction libMain;
  std::span<const ModuleExport> exports;
  // Set by the loader before libMain runs.
  const KernelImports** imports;
};

inline constexpr const char* kModuleDefinitionSymbol = "KaveltoModuleDefinition";

}  // namespace platform
