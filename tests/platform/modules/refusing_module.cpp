// A module whose LibMain refuses to start, for the loader's tests.

#include "platform/modules/module_definition.h"

namespace {

const platform::KernelImports* kernel = nullptr;

int RefuseToStart(platform::HINSTANCE, std::uint16_t, std::uint16_t, const char*) { return 0; }

}  // namespace

extern "C" const platform::ModuleDefinition KaveltoModuleDefinition{
    "REFUSING", "A module that refuses to start", 0, RefuseToStart, {}, &kernel};
