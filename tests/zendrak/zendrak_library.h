#pragma once
// ZENDRAK as the program binds it: loaded by file name, its functions by ordinal.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/modules/module_loader.h"
#include "tests/support/fresh_platform_state.h"
#include "zendrak/zendrak.h"

namespace zendrak_test {

class ZendrakLibrary {
 public:
  ZendrakLibrary() : loaded_(platform::LoadLibrary("zendrak.dll")) {
    EXPECT_TRUE(loaded_.module) << loaded_.reason;
    getDriveSpace = reinterpret_cast<decltype(getDriveSpace)>(platform::GetProcAddress(loaded_.module, 1));
    dpmiCall = reinterpret_cast<decltype(dpmiCall)>(platform::GetProcAddress(loaded_.module, 2));
    getVolInfo = reinterpret_cast<decltype(getVolInfo)>(platform::GetProcAddress(loaded_.module, 3));
    EXPECT_TRUE(getDriveSpace && dpmiCall && getVolInfo);
  }
  ~ZendrakLibrary() { platform::FreeLibrary(loaded_.module); }
  ZendrakLibrary(const ZendrakLibrary&) = delete;
  ZendrakLibrary& operator=(const ZendrakLibrary&) = delete;

  platform::HINSTANCE module() const { return loaded_.module; }

  // The definition the loader read, for tests that bind other imports.
  const platform::ModuleDefinition& definition() const {
    const auto file = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libzendrak.so";
    void* host = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    const auto* found =
        static_cast<const platform::ModuleDefinition*>(dlsym(host, platform::kModuleDefinitionSymbol));
    dlclose(host);  // the loader keeps its own reference
    return *found;
  }

  decltype(&GETDRIVESPACE) getDriveSpace = nullptr;
  decltype(&DPMICALL) dpmiCall = nullptr;
  decltype(&GETVOLINFO) getVolInfo = nullptr;

 private:
  kavelto::testing::FreshPlatformState fresh_;  // made before the load, reset after the free
  platform::LoadedLibrary loaded_;
};

}  // namespace zendrak_test
