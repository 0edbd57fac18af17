// A write replaces the file in one step: a writer killed at any moment, or one
// whose write fails half-way, leaves the old file or the new one, never a mix.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/profile/profile.h"
#include "tests/platform/profile/profile_test_files.h"
#include "tests/support/temp_windows_dir.h"

namespace {

using kavelto::testing::ReadBytes;
using kavelto::testing::TempWindowsDir;
using kavelto::testing::WriteBytes;

constexpr const char* kFile = "crash.stp";

// Version v of the list: 1 to 40 entries, each holding v, and their count.
int EntriesOf(int version) { return 1 + (version * 7) % 40; }

bool SaveVersion(int version) {
  platform::FreshProfileFile file(kFile);
  const int entries = EntriesOf(version);
  for (int i = 0; i < entries; ++i)
    if (!file.Write("List", "File" + std::to_string(i), std::to_string(version))) return false;
  if (!file.Write("List", "Count", std::to_string(entries))) return false;
  if (file.Commit()) return false;
  // A key-by-key write on top, so both ways of writing are interrupted.
  return platform::WritePrivateProfileString("Meta", "Saved", std::to_string(version), kFile);
}

[[noreturn]] void SaveForever() {
  for (int version = 1;; ++version) {
    if (!SaveVersion(version)) _exit(1);
  }
}

// True when the file holds one whole version: as many entries as its count,
// all of the same version, and none beyond.
::testing::AssertionResult HoldsOneWholeVersion() {
  const auto read = [](const std::string& key) {
    return platform::GetPrivateProfileString("List", key, "Erreur", 255, kFile);
  };
  const int count = std::atoi(read("Count").c_str());
  const std::string version = read("File0");
  if (count < 1 || EntriesOf(std::atoi(version.c_str())) != count) {
    return ::testing::AssertionFailure() << "count " << count << " for version " << version;
  }
  for (int i = 0; i < count; ++i) {
    if (read("File" + std::to_string(i)) != version) return ::testing::AssertionFailure() << "mixed at " << i;
  }
  if (read("File" + std::to_string(count)) != "Erreur") return ::testing::AssertionFailure() << "stale entry";
  return ::testing::AssertionSuccess();
}

TEST(ProfileCrashSafety, AWriterKilledAtAnyMomentLeavesAWholeFile) {
  TempWindowsDir windows;
  ASSERT_TRUE(SaveVersion(1));
  std::mt19937 random(42);
  for (int kill = 0; kill < 30; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever();
    std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    ASSERT_TRUE(HoldsOneWholeVersion()) << "after kill " << kill;
  }
}

std::vector<std::string> TemporariesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".kavelto-") != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What a killed writer leaves is its own temporary, which nobody holds; the
// next write in the folder removes it, and leaves alone a temporary that a live
// writer holds and files that are not temporaries of this program.
TEST(ProfileCrashSafety, TheNextWriteRemovesWhatKilledWritersLeft) {
  TempWindowsDir windows;
  ASSERT_TRUE(SaveVersion(1));
  std::mt19937 random(7);
  for (int kill = 0; kill < 20; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever();
    std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 5000));
    ::kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
  }
  const std::size_t left = TemporariesIn(windows.host()).size();

  for (const char* name : {".crash.stp.kavelto-Stale1", ".crash.stp.kavelto-Live01", ".crash.stp.AbCdEf",
                           "crash.stp.kavelto-NoDot1", ".crash.stp.kavelto-TooLong"}) {
    WriteBytes(windows.file(name), "x");
  }
  const int live = open(windows.file(".crash.stp.kavelto-Live01").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(live, 0);
  ASSERT_EQ(flock(live, LOCK_EX), 0);
  ASSERT_TRUE(platform::WritePrivateProfileString("Meta", "Saved", "after", "other.ini"));
  close(live);

  EXPECT_EQ(TemporariesIn(windows.host()),
            (std::vector<std::string>{".crash.stp.kavelto-Live01", ".crash.stp.kavelto-TooLong",
                                      "crash.stp.kavelto-NoDot1"}))
      << left << " left by the killed writers";
  EXPECT_TRUE(std::filesystem::exists(windows.file(".crash.stp.AbCdEf")));
  EXPECT_TRUE(HoldsOneWholeVersion());
}

TEST(ProfileCrashSafety, AWriteThatFailsHalfWayLeavesTheOldFile) {
  TempWindowsDir windows;
  ASSERT_TRUE(SaveVersion(1));
  const auto before = ReadBytes(windows.file(kFile));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Files may grow to 64 bytes only: the write fails part of the way, as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    platform::FreshProfileFile file(kFile);
    for (int i = 0; i < 20; ++i)
      if (!file.Write("List", "File" + std::to_string(i), "a longer value")) _exit(3);
    const bool failed = static_cast<bool>(file.Commit());
    const bool writeFailed =
        !platform::WritePrivateProfileString("List", "File0", std::string(100, 'x'), kFile);
    _exit(failed && writeFailed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a failed write reported success";
  EXPECT_EQ(ReadBytes(windows.file(kFile)), before);
}

}  // namespace
