// Two processes writing the same profile file at the same time keep each
// other's keys: every read-modify-write holds the folder's lock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/profile/profile.h"
#include "tests/support/temp_windows_dir.h"

namespace {

constexpr int kWriters = 2;
constexpr int kKeysEach = 100;

std::string KeyName(int writer, int i) { return "w" + std::to_string(writer) + "k" + std::to_string(i); }

// Waits for the start signal so that the writers overlap, then writes its keys
// into a section of its own and into the shared one.
[[noreturn]] void Writer(int writer, int startSignal) {
  char go;
  if (read(startSignal, &go, 1) != 1) _exit(2);
  bool ok = true;
  for (int i = 0; i < kKeysEach; ++i) {
    ok &= platform::WritePrivateProfileString("Shared", KeyName(writer, i), std::to_string(i), "race.ini");
    ok &= platform::WritePrivateProfileString("Own" + std::to_string(writer), "k" + std::to_string(i), "x",
                                              "race.ini");
  }
  _exit(ok ? 0 : 1);
}

TEST(ProfileConcurrency, TwoWritingProcessesLoseNoKey) {
  kavelto::testing::TempWindowsDir windows;
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t children[kWriters];
  for (int w = 0; w < kWriters; ++w) {
    children[w] = fork();
    ASSERT_GE(children[w], 0);
    if (children[w] == 0) Writer(w, start[0]);
  }
  ASSERT_EQ(write(start[1], "gg", kWriters), kWriters);
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  close(start[0]);
  close(start[1]);

  int missing = 0;
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kKeysEach; ++i) {
      missing += platform::GetPrivateProfileString("Shared", KeyName(w, i), "", 255, "race.ini") !=
                 std::to_string(i);
      missing += platform::GetPrivateProfileString("Own" + std::to_string(w), "k" + std::to_string(i), "",
                                                   255, "race.ini") != "x";
    }
  }
  EXPECT_EQ(missing, 0);
}

}  // namespace
