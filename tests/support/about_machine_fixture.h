#pragma once
// The machine the About window's tests look at: an 80486 in 386-enhanced mode
// on DOS 6.20 and Windows 3.10, C: current; K: is a fresh folder and L: a drive
// that is not ready. The current drive and directory are put back afterwards.
// Memory, resources and free disk space are each test's own to set.

#include <gtest/gtest.h>

#include "platform/dos/dos_paths.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/scripted_figures.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto::testing {

class AboutMachineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    figures.version = 0x06140A03;
    figures.winFlags = 0x0008 | 0x0020 | 0x0800 | 0x0001;
    ASSERT_TRUE(platform::MapDrive('K', folder_.host().string()));
    ASSERT_TRUE(platform::MapDrive('L', (folder_.host() / "not-ready").string()));
    ASSERT_TRUE(platform::ChDrive("C:"));
  }

  ScriptedFigures figures;
  ScriptedDriveSpace driveSpace;
  ScriptedDialogs dialogs;

 private:
  FreshPlatformState fresh_;
  TempWindowsDir folder_;
  ScopedDosDirectory savedDirectory_;
};

}  // namespace kavelto::testing
