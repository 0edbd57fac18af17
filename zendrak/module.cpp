// The module's entry point and its definition for the loader: ordinals,
// description, and the slot for its imports.

#include "platform/modules/module_definition.h"
#include "zendrak/kernel_imports.h"
#include "zendrak/zendrak.h"

namespace zendrak {

const platform::KernelImports* kernel = nullptr;

namespace {

constexpr std::uint16_t kHeapSize = 1024;

int LibMain(platform::HINSTANCE /*hInstance*/, std::uint16_t /*wDataSeg*/, std::uint16_t wHeapSize,
            const char* /*lpszCmdLine*/) {
  if (wHeapSize != 0) UnlockSegment(0xFFFF);  // the library's own data segment
  return 1;
}

const platform::ModuleExport kExports[] = {
    {1, "GETDRIVESPACE", reinterpret_cast<platform::FARPROC>(&GETDRIVESPACE)},
    {2, "DPMICALL", reinterpret_cast<platform::FARPROC>(&DPMICALL)},
    {3, "GETVOLINFO", reinterpret_cast<platform::FARPROC>(&GETVOLINFO)},
};

}  // namespace
}  // namespace zendrak

extern "C" const platform::ModuleDefinition KaveltoModuleDefinition{
    "ZENDRAK",          "ZENDRAK - free space and volume information of DOS drives",
    zendrak::kHeapSize, zendrak::LibMain,
    zendrak::kExports,  &zendrak::kernel,
};
