// Reads come from a parsed copy that is kept while the file is unchanged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/profile/profile.h"
#include "tests/platform/profile/profile_test_files.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/temp_windows_dir.h"

namespace {

using kavelto::testing::TempWindowsDir;
using kavelto::testing::WriteBytes;

std::string Read(const std::string& key) {
  return platform::GetPrivateProfileString("A", key, "Erreur", 255, "f.ini");
}

// How many read calls this process has made, as the kernel counts them.
long long ReadCallsSoFar() {
  std::ifstream io("/proc/self/io");
  for (std::string name; io >> name;) {
    long long value = 0;
    io >> value;
    if (name == "syscr:") return value;
  }
  ADD_FAILURE() << "/proc/self/io has no syscr";
  return 0;
}

void SetModified(const std::filesystem::path& path, time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Each test starts with nothing cached.
class ProfileCache : public ::testing::Test {
 private:
  kavelto::testing::FreshPlatformState fresh_;
};

TEST_F(ProfileCache, AnUnchangedFileIsReadOnce) {
  TempWindowsDir windows;
  WriteBytes(windows.file("f.ini"), "[A]\r\nk=1\r\nj=2\r\n");
  ASSERT_EQ(Read("k"), "1");
  const long long before = ReadCallsSoFar();
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(Read("k"), "1");
    ASSERT_EQ(Read("j"), "2");
    ASSERT_EQ(Read("missing"), "Erreur");
  }
  // Reading the file again would take at least one read call for each of the
  // 300 lookups; reading /proc/self/io itself takes a few.
  EXPECT_LT(ReadCallsSoFar() - before, 10);
}

TEST_F(ProfileCache, AChangedFileIsReadAgain) {
  TempWindowsDir windows;
  const auto path = windows.file("f.ini");
  WriteBytes(path, "[A]\r\nk=1\r\n");
  SetModified(path, 1'000'000);
  ASSERT_EQ(Read("k"), "1");

  WriteBytes(path, "[A]\r\nk=22\r\n");  // another size
  SetModified(path, 1'000'000);
  EXPECT_EQ(Read("k"), "22");

  WriteBytes(path, "[A]\r\nk=33\r\n");  // same size, same inode, another time
  SetModified(path, 2'000'000);
  EXPECT_EQ(Read("k"), "33");

  WriteBytes(windows.file("other.ini"), "[A]\r\nk=44\r\n");  // same size and time, another inode
  SetModified(windows.file("other.ini"), 2'000'000);
  std::filesystem::rename(windows.file("other.ini"), path);
  EXPECT_EQ(Read("k"), "44");

  std::filesystem::remove(path);
  EXPECT_EQ(Read("k"), "Erreur");
  WriteBytes(path, "[A]\r\nk=5\r\n");
  EXPECT_EQ(Read("k"), "5");
}

}  // namespace
