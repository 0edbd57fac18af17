/*
 * Tests loading modules by DOS-style name, looking up their functions by ordinal and freeing them
 * again. A load yields a handle with an error code and a reason; the handle then goes to
 * GetProcAddress and FreeLibrary. Loads of one module share a handle, so each successful load
 * needs its own free.
 */
#include "platform/modules/module_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/dos/dos_paths.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/temp_windows_dir.h"

namespace {

using platform::FreeLibrary;
using platform::GetProcAddress;
using platform::LoadLibrary;
using platform::LoadLibraryError;

using GetDriveSpaceFunction = std::int16_t (*)(std::int16_t, std::uint32_t*);

// Each test starts with no module loaded.
class ModuleLoader : public ::testing::Test {
 private:
  // GoogleTest builds a new fixture object for each test, so this member is constructed before
  // every test body and destroyed after it.
  kavelto::testing::FreshPlatformState fresh_;
};

TEST_F(ModuleLoader, ZendrakLoadsFromBesideTheProgramAndExportsByOrdinal) {
  const auto loaded = LoadLibrary("zendrak.dll");
  ASSERT_TRUE(loaded.module) << loaded.reason;
  EXPECT_EQ(loaded.error, LoadLibraryError::None);

  const auto first = GetProcAddress(loaded.module, 1);
  const auto second = GetProcAddress(loaded.module, 2);
  const auto third = GetProcAddress(loaded.module, 3);
  ASSERT_TRUE(first && second && third);
  EXPECT_TRUE(first != second && second != third && first != third);
  // Ordinals run from 1 to 3 here, so 0 and 4 probe just outside both ends and must give null.
  EXPECT_EQ(GetProcAddress(loaded.module, 0), nullptr);
  EXPECT_EQ(GetProcAddress(loaded.module, 4), nullptr);

  std::uint32_t free = 0;
  EXPECT_EQ(reinterpret_cast<GetDriveSpaceFunction>(first)(3, &free), -1) << "ordinal 1 is not GETDRIVESPACE";
  FreeLibrary(loaded.module);
}

TEST_F(ModuleLoader, ALoadedModuleIsSharedUntilItsLastFree) {
  const auto byName = LoadLibrary("ZENDRAK.DLL");
  // A full path in another letter case must still resolve to the module already loaded, giving the
  // same handle and a second load to free.
  const auto byPath = LoadLibrary(platform::ExecutableDirectory() + "\\Zendrak.dll");
  ASSERT_TRUE(byName.module) << byName.reason;
  EXPECT_EQ(byPath.module, byName.module);

  FreeLibrary(byName.module);
  EXPECT_NE(GetProcAddress(byPath.module, 1), nullptr) << "unloaded while still loaded once";
  FreeLibrary(byPath.module);
  EXPECT_EQ(GetProcAddress(byPath.module, 1), nullptr) << "a freed handle still answers";
  FreeLibrary(byPath.module);  // ignored

  const auto again = LoadLibrary("zendrak.dll");
  ASSERT_TRUE(again.module);
  EXPECT_NE(GetProcAddress(again.module, 1), nullptr);
  FreeLibrary(again.module);
}

TEST_F(ModuleLoader, FailuresAreReportedAndLeaveNothingLoaded) {
  kavelto::testing::TempWindowsDir folder;
  // The row asking for garbage.dll must reach this libgarbage.so: InvalidModule rather than
  // FileNotFound shows that the name was mapped and the file found.
  std::ofstream(folder.file("libgarbage.so")) << "not a library";
  const std::string dosFolder = platform::HostPathToDos(folder.host().string());

  const struct {
    std::string name;
    LoadLibraryError error;
  } rows[] = {
      {"nosuch.dll", LoadLibraryError::FileNotFound},
      {dosFolder + "\\zendrak.dll", LoadLibraryError::FileNotFound},
      {"C:\\no\\such\\folder\\zendrak.dll", LoadLibraryError::FileNotFound},
      {".dll", LoadLibraryError::FileNotFound},
      {dosFolder + "\\garbage.dll", LoadLibraryError::InvalidModule},
      {"kavelto_plain_library.dll", LoadLibraryError::InvalidModule},
      {"kavelto_refusing_module.dll", LoadLibraryError::InitializationFailed},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto loaded = LoadLibrary(row.name);
    EXPECT_EQ(loaded.module, nullptr);
    EXPECT_EQ(loaded.error, row.error);
    EXPECT_FALSE(loaded.reason.empty());
  }
  EXPECT_EQ(GetProcAddress(nullptr, 1), nullptr);
}

}  // namespace
