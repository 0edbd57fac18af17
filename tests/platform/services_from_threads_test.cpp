// The platform's services called from several threads at once, starting with an
// empty Windows directory that the first call installs: each thread gets its
// own answers whatever the others do. scripts/test-thread-sanitize runs this
// under ThreadSanitizer, which reports any access the services leave unguarded.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/desktop_entries.h"
#include "platform/dos/conventional_memory.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/folder_listing.h"
#include "platform/profile/profile.h"
#include "platform/system/windows_directory.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto::testing {
namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 20;

// One thread's calls; the failures it saw, empty when none.
std::string UseTheServices(int thread, const std::filesystem::path& folder) {
  std::string failures;
  const std::string section = "Thread" + std::to_string(thread);
  const std::string fileName = "FILE" + std::to_string(thread) + ".TXT";
  for (int round = 0; round < kRounds; ++round) {
    if (platform::GetWindowsDirectory().empty()) failures += "no Windows directory; ";
    const std::string value = std::to_string(round);
    if (!platform::WritePrivateProfileString(section, "Round", value, "threads.ini") ||
        platform::GetPrivateProfileString(section, "Round", "", 16, "threads.ini") != value)
      failures += "profile round " + value + "; ";
    if (!platform::FindInFolderIgnoringCase(folder.string(), fileName)) failures += "folder listing; ";
    if (platform::DesktopEntryIcon("kavelto-no-such-program")) failures += "desktop entry; ";
    if (!platform::drive_table::Root('C')) failures += "drive table; ";
    const std::uint32_t block = platform::GlobalDosAlloc(64);
    if (block == 0 || platform::GlobalDosFree(static_cast<std::uint16_t>(block & 0xFFFF)) != 0)
      failures += "conventional memory; ";
  }
  return failures;
}

TEST(ServicesFromThreads, EachThreadGetsItsOwnAnswers) {
  const FreshPlatformState fresh;
  const TempWindowsDir windows;
  const std::filesystem::path folder = windows.file("listed");
  std::filesystem::create_directory(folder);
  for (int thread = 0; thread < kThreads; ++thread)
    std::ofstream(folder / ("file" + std::to_string(thread) + ".txt")) << thread;

  std::vector<std::string> failures(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
      threads.emplace_back([&, thread] { failures[thread] = UseTheServices(thread, folder); });
  }
  for (int thread = 0; thread < kThreads; ++thread) EXPECT_EQ(failures[thread], "") << "thread " << thread;
}

}  // namespace
}  // namespace kavelto::testing
