// ResetPlatformState puts each piece of process-wide platform state back as it
// was at the process's start.
#include "tests/support/fresh_platform_state.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/state_resets.h"
#include "platform/dos/conventional_memory.h"
#include "platform/dos/dos_paths.h"
#include "platform/modules/module_loader.h"
#include "platform/system/end_program.h"
#include "platform/system/instance.h"
#include "platform/system/windows_directory.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;

// A service's state defined here, outside the platform, as a service added
// later would be: its reset is registered beside it and nowhere else.
int stateOfALaterService = 0;
// Constructed during static initialisation, so the reset is registered before any test runs.
const platform::StateReset kLaterServiceReset([] { stateOfALaterService = 0; });

// Whether a child process could take the instance lock of the current folder.
bool AnotherProcessGetsTheLock() {
  // The lock is tried from a forked child, since the question is what a process other than the
  // holder gets. The child leaves through _exit, which skips the exit handlers and stream flushing
  // it inherited from the test process; status 0 means it got the lock. A failed fork also counts
  // as false.
  const pid_t child = fork();
  if (child == 0) _exit(platform::AcquireInstanceLock() ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FreshPlatformState, DrivesMemoryAndModulesStartAnew) {
  FreshPlatformState fresh;
  TempWindowsDir folder;
  const std::string startDirectory = platform::CurDir("C");
  const std::uint32_t firstBlock = platform::GlobalDosAlloc(16);
  ASSERT_NE(firstBlock, 0u);
  // The cast keeps the low 16 bits, the block's selector: 0x12340087 would give 0x0087. The
  // non-zero mark lets the last check tell a zeroed block from a merely reused one.
  platform::SelectorBlock(static_cast<std::uint16_t>(firstBlock))[0] = std::byte{0x42};
  ASSERT_TRUE(platform::MapDrive('K', folder.host().string()));
  ASSERT_TRUE(platform::ChDrive("K:"));
  // K: stays the current drive here; only C:'s own directory changes, so the reset has both to put
  // back.
  ASSERT_TRUE(platform::ChDir("C:\\"));
  const auto library = platform::LoadLibrary("zendrak.dll");
  ASSERT_TRUE(library.module) << library.reason;

  ResetPlatformState();

  EXPECT_EQ(platform::DriveLetters(), "C");
  EXPECT_EQ(platform::CurrentDrive(), 'C');
  EXPECT_EQ(platform::CurDir("C"), startDirectory);
  EXPECT_EQ(platform::GetProcAddress(library.module, 1), nullptr);
  // The old selector has to be checked before the next allocation, which is expected to return the
  // same value and make it valid again.
  EXPECT_TRUE(platform::SelectorBlock(static_cast<std::uint16_t>(firstBlock)).empty());
  EXPECT_EQ(platform::GlobalDosAlloc(16), firstBlock) << "the first block is the first again, and zeroed";
  EXPECT_EQ(platform::SelectorBlock(static_cast<std::uint16_t>(firstBlock))[0], std::byte{0});
}

TEST(FreshPlatformState, FilesLocksAndTheEndingStartAnew) {
  FreshPlatformState fresh;
  TempWindowsDir folder;
  ASSERT_TRUE(platform::AcquireInstanceLock());
  // Shows that the lock really keeps another process out, so success after the reset means it was
  // released.
  ASSERT_FALSE(AnotherProcessGetsTheLock());
  // Called for its effect of installing the folder; with win.ini then removed, only a fresh
  // installation can bring the file back.
  platform::GetWindowsDirectory();
  fs::remove(folder.file("win.ini"));
  platform::SetEndProgramHandler([](int) { std::abort(); });

  ResetPlatformState();

  EXPECT_TRUE(AnotherProcessGetsTheLock());
  platform::GetWindowsDirectory();
  EXPECT_TRUE(fs::exists(folder.file("win.ini"))) << "the folder is installed again";
  // The statement runs in a child process, so the test itself goes on. Had the aborting handler
  // survived the reset, the child would end by a signal instead of with code 4.
  EXPECT_EXIT(platform::EndProgram(4), ::testing::ExitedWithCode(4), "");
}

TEST(FreshPlatformState, AServiceThatRegistersItsResetStartsAnewWithTheRest) {
  FreshPlatformState fresh;
  stateOfALaterService = 7;
  ASSERT_TRUE(platform::MapDrive('K', "/"));

  ResetPlatformState();

  EXPECT_EQ(stateOfALaterService, 0);
  EXPECT_EQ(platform::DriveLetters(), "C");
}

}  // namespace
}  // namespace kavelto::testing
