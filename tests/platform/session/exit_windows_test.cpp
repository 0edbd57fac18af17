// ExitWindows without a session manager to ask: it answers 0 at once and
// nothing ends.

#include "platform/session/exit_windows.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/temp_windows_dir.h"

namespace {

// Nine calls, three manager settings by three exit codes, must each come back with 0, without one
// pump call and with refusedBy empty.
TEST(ExitWindowsTest, WithoutAReachableSessionManagerItRefuses) {
  kavelto::testing::TempWindowsDir windows;
  // Points libICE at a file in the temporary directory, so the cookies of the user running the
  // tests play no part.
  setenv("ICEAUTHORITY", windows.file("iceauthority").c_str(), 1);
  unsetenv("KAVELTO_SESSION_MANAGER");
  for (const char* manager :
       {static_cast<const char*>(nullptr), "", "local/nowhere:/nonexistent/.ICE-unix/1"}) {
    if (manager == nullptr)
      unsetenv("SESSION_MANAGER");
    else
      setenv("SESSION_MANAGER", manager, 1);
    int pumped = 0;
    platform::ExitWindowsProgress progress{[&] { ++pumped; }, {}, {}};
    for (const std::uint32_t code : {0u, platform::EW_RESTARTWINDOWS, platform::EW_REBOOTSYSTEM})
      EXPECT_EQ(platform::ExitWindows(code, 0, progress), 0) << (manager ? manager : "unset");
    EXPECT_EQ(pumped, 0);
    EXPECT_EQ(progress.refusedBy, "");
  }
}

}  // namespace
