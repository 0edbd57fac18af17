// The library opened by name with dlopen, as any other program could, without
// the program's loader and so without its DOS services: each function answers
// its failure value instead of crashing. A process of its own, so that no
// loader has bound the library before.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "zendrak/zendrak.h"

namespace {

TEST(ZendrakUnbound, EveryFunctionFailsWithoutItsDosServices) {
  const auto file = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libzendrak.so";
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto getDriveSpace = reinterpret_cast<decltype(&GETDRIVESPACE)>(dlsym(library, "GETDRIVESPACE"));
  const auto dpmiCall = reinterpret_cast<decltype(&DPMICALL)>(dlsym(library, "DPMICALL"));
  const auto getVolInfo = reinterpret_cast<decltype(&GETVOLINFO)>(dlsym(library, "GETVOLINFO"));
  ASSERT_TRUE(getDriveSpace && dpmiCall && getVolInfo);

  std::uint32_t freeSpace = 12345;
  EXPECT_EQ(getDriveSpace(3, &freeSpace), kZendrakFalse);
  EXPECT_EQ(freeSpace, 0u);

  RealModeCallBack regs{};
  regs.AX = 0x3600;
  dpmiCall(&regs);
  EXPECT_EQ(regs.Flags & platform::kCarryFlag, platform::kCarryFlag);
  EXPECT_EQ(regs.AX, 0x3600u) << "nothing else changed";

  VOLINFO info{};
  info.vserial = 7;
  EXPECT_EQ(getVolInfo(3, &info), kZendrakFalse);
  // A copy of the field: packed, it may be misaligned for a reference.
  EXPECT_EQ(std::uint32_t{info.vserial}, 0u) << "the target is cleared";
  dlclose(library);
}

}  // namespace
