// Reads come from a parsed copy that is kept while the file is unchanged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/dos/dos_paths.h"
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

// How many bytes this process has read so far, from any file, as the kernel
// counts them.
long long BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  for (std::string name; io >> name;) {
    long long value = 0;
    io >> value;
    if (name == "rchar:") return value;
  }
  ADD_FAILURE() << "/proc/self/io has no rchar";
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
  const std::string comment = "; " + std::string(std::size_t{1} << 20, 'x') + "\r\n";
  WriteBytes(windows.file("f.ini"), "[A]\r\nk=1\r\n" + comment + "j=2\r\n");
  ASSERT_EQ(Read("k"), "1");
  const long long before = BytesReadSoFar();
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(Read("k"), "1");
    ASSERT_EQ(Read("j"), "2");
    ASSERT_EQ(Read("missing"), "Erreur");
  }
  // Reading the file again, even once, would read its mebibyte; what else is
  // read meanwhile (/proc/self/io, the watch's events) is far less.
  EXPECT_LT(BytesReadSoFar() - before, static_cast<long long>(comment.size()));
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

// The copy a write keeps must give way to what another writer puts in the file.
TEST_F(ProfileCache, AWriteAfterAnotherWritersChangeKeepsThatChange) {
  TempWindowsDir windows;
  const auto path = windows.file("f.ini");
  WriteBytes(path, "[A]\r\nk=1\r\n");
  ASSERT_TRUE(platform::WritePrivateProfileString("A", "k", "2", "f.ini"));
  WriteBytes(path, "[A]\r\nk=2\r\nother=writer\r\n");
  ASSERT_TRUE(platform::WritePrivateProfileString("A", "k", "3", "f.ini"));
  EXPECT_EQ(kavelto::testing::ReadBytes(path), "[A]\r\nk=3\r\nother=writer\r\n");
  EXPECT_EQ(Read("other"), "writer");
}

// A bare name, once found, is found again in the Windows directory it was
// found in only: another Windows directory has its own file of that name.
TEST_F(ProfileCache, ABareNameFollowsTheWindowsDirectory) {
  TempWindowsDir first;
  WriteBytes(first.file("f.ini"), "[A]\r\nk=first\r\n");
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Read("k"), "first");
  {
    TempWindowsDir second;
    WriteBytes(second.file("F.INI"), "[A]\r\nk=second\r\n");
    EXPECT_EQ(Read("k"), "second") << "found without regard to case";
    EXPECT_EQ(Read("k"), "second");
  }
  EXPECT_EQ(Read("k"), "first");
}

// A full DOS path, once found, is found again by its host path alone; that
// must never hide another file that the name comes to mean.
TEST_F(ProfileCache, AFullPathFollowsTheFileItNamesAndItsDrive) {
  TempWindowsDir windows;
  const std::filesystem::path first = windows.file("first");
  const std::filesystem::path second = windows.file("second");
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);
  WriteBytes(first / "List.ini", "[A]\r\nk=as spelt\r\n");
  WriteBytes(second / "list.ini", "[A]\r\nk=other drive\r\n");
  ASSERT_TRUE(platform::MapDrive('Q', first.string()));
  const auto read = [](const std::string& file) {
    return platform::GetPrivateProfileString("A", "k", "Erreur", 255, file);
  };
  for (int i = 0; i < 3; ++i) ASSERT_EQ(read("Q:\\List.ini"), "as spelt");
  EXPECT_EQ(read("q:/LIST.INI"), "as spelt") << "found without regard to case";

  std::filesystem::remove(first / "List.ini");
  WriteBytes(first / "LIST.ini", "[A]\r\nk=new spelling\r\n");
  EXPECT_EQ(read("Q:\\List.ini"), "new spelling");

  ASSERT_TRUE(platform::MapDrive('Q', second.string()));
  EXPECT_EQ(read("Q:\\List.ini"), "other drive");
  std::filesystem::remove(second / "list.ini");
  EXPECT_EQ(read("Q:\\List.ini"), "Erreur");
}

// A read of a file found before takes no stat while nothing on its path
// changes: any change there must still be seen.
TEST_F(ProfileCache, AFullPathSeesChangesAnywhereOnItsPath) {
  TempWindowsDir windows;
  const std::filesystem::path lists = windows.file("lists");
  std::filesystem::create_directories(lists / "sub");
  WriteBytes(lists / "sub" / "list.ini", "[A]\r\nk=first\r\n");
  ASSERT_TRUE(platform::MapDrive('Q', lists.string()));
  const auto read = [] {
    return platform::GetPrivateProfileString("A", "k", "Erreur", 255, "Q:\\sub\\list.ini");
  };
  for (int i = 0; i < 3; ++i) ASSERT_EQ(read(), "first");

  std::filesystem::create_hard_link(lists / "sub" / "list.ini", windows.file("link.ini"));
  WriteBytes(windows.file("link.ini"), "[A]\r\nk=by a link\r\n");
  EXPECT_EQ(read(), "by a link");

  std::filesystem::rename(lists / "sub", windows.file("old sub"));
  std::filesystem::create_directories(lists / "sub");
  WriteBytes(lists / "sub" / "list.ini", "[A]\r\nk=new folder\r\n");
  EXPECT_EQ(read(), "new folder");

  std::filesystem::rename(lists, windows.file("old lists"));
  std::filesystem::create_directories(lists / "sub");
  WriteBytes(lists / "sub" / "list.ini", "[A]\r\nk=new drive folder\r\n");
  EXPECT_EQ(read(), "new drive folder");
}

}  // namespace
