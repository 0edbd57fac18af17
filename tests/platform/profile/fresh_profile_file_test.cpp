#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/profile/profile.h"
#include "platform/system/windows_directory.h"
#include "tests/platform/profile/profile_test_files.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/unprivileged_run.h"

namespace {

using kavelto::testing::ReadBytes;
using kavelto::testing::RunAsUnprivileged;
using kavelto::testing::TempWindowsDir;
using kavelto::testing::WriteBytes;

// A whole-file write must lay the file out exactly as the same writes made key
// by key into a new file would, including replaced keys and names that differ
// only in case or blanks, and names and values in Windows-1252.
TEST(FreshProfileFile, LaysOutTheFileAsKeyByKeyWritesWould) {
  TempWindowsDir windows;
  const std::string sections[] = {"ProgramDescription", "programdescription", " ProgramPath",
                                  "Working Directory",  "Secci\xF3n",         "Sección"};
  const std::string keys[] = {"File0", "FILE0", "File1", " File2 ", "Clé", "CLÉ", "Cl\xE9"};
  const std::string values[] = {"Notepad", "",   " ", "\"q\"", "a\nb", "c:\\windows\\notepad.exe",
                                "caf\xE9", " x "};
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    const std::string name = "fresh" + std::to_string(round) + ".ini";
    const std::string byKeys = "bykeys" + std::to_string(round) + ".ini";
    platform::FreshProfileFile fresh(name);
    for (int write = 0; write < 16; ++write) {
      const auto& section = sections[random() % std::size(sections)];
      const auto& key = keys[random() % std::size(keys)];
      const auto& value = values[random() % std::size(values)];
      ASSERT_TRUE(fresh.Write(section, key, value));
      ASSERT_TRUE(platform::WritePrivateProfileString(section, key, value, byKeys));
    }
    ASSERT_FALSE(fresh.Commit());
    EXPECT_EQ(ReadBytes(windows.file(name)), ReadBytes(windows.file(byKeys))) << "round " << round;
  }
}

// Keys named by a rising counter are filed without the index until another name
// comes; whatever comes then must still find the keys written before.
TEST(FreshProfileFile, KeysNamedByACounterLayOutAsKeyByKeyWritesWould) {
  TempWindowsDir windows;
  const std::vector<std::vector<std::string>> sequences = {
      {"File0", "File1", "File2", "File3", "FILE1", "File4"},  // a repeat in another case
      {"File0", "File1", "File01", "File001", "File1"},        // the same counter, other names
      {"File7", "File3", "File7", "Item8", "file3"},           // a falling counter, then repeats
      {"File9", "File10", "File11", "File10 ", " File9"},      // blanks around a repeat
      {"Clé1", "Clé2", "CLÉ1",
       "Cl\xE9"
       "1"},                 // a name before the counter that is not ASCII
      {"1", "2", "3", "2"},  // a counter alone
  };
  const std::string values[] = {"a value longer than a word",   "a value with\r\na line break in it",
                                "a value ending in a blank ",   "\"a long quoted value\"",
                                "Windows-1252 caf\xE9 au lait", "UTF-8 café au lait"};
  for (std::size_t round = 0; round < sequences.size(); ++round) {
    const std::string name = "counter" + std::to_string(round) + ".ini";
    const std::string byKeys = "counterbykeys" + std::to_string(round) + ".ini";
    platform::FreshProfileFile fresh(name);
    for (std::size_t i = 0; i < sequences[round].size(); ++i) {
      const std::string& key = sequences[round][i];
      const std::string& value = values[(i + round) % std::size(values)];
      for (const char* section : {"First", "Second"}) {
        ASSERT_TRUE(fresh.Write(section, key, value));
        ASSERT_TRUE(platform::WritePrivateProfileString(section, key, value, byKeys));
      }
    }
    ASSERT_FALSE(fresh.Commit());
    EXPECT_EQ(ReadBytes(windows.file(name)), ReadBytes(windows.file(byKeys))) << "round " << round;
  }
}

// A section of megabytes is built in several blocks of lines; a key replaced
// or added after the counter run must still land where key-by-key writes put it.
TEST(FreshProfileFile, ALargeSectionKeepsItsOrderAcrossReplacements) {
  TempWindowsDir windows;
  platform::FreshProfileFile fresh("large.stp");
  std::string expected = "[A]\r\n";
  const auto value = [](int i) {
    return "c:\\a rather long folder name\\program" + std::to_string(i) + ".exe";
  };
  constexpr int kKeys = 40000;  // about 2 MB of lines
  for (int i = 0; i < kKeys; ++i) {
    ASSERT_TRUE(fresh.Write("A", "File" + std::to_string(i), value(i)));
    expected += "File" + std::to_string(i) + "=" +
                (i == 7           ? "replaced"
                 : i == kKeys - 3 ? "late"
                                  : value(i)) +
                "\r\n";
  }
  ASSERT_TRUE(fresh.Write("A", "FILE7", "replaced"));
  ASSERT_TRUE(fresh.Write("A", "other", "x"));
  ASSERT_TRUE(fresh.Write("A", "file" + std::to_string(kKeys - 3), "late"));
  expected += "other=x\r\n";
  ASSERT_FALSE(fresh.Commit());
  EXPECT_EQ(ReadBytes(windows.file("large.stp")), expected);
}

TEST(FreshProfileFile, ReplacesEveryKeyOfTheOldFile) {
  TempWindowsDir windows;
  WriteBytes(windows.file("list.stp"), "[ProgramDescription]\nFile0=a\nFile1=b\n; old comment\n");
  platform::FreshProfileFile fresh("list.stp");
  ASSERT_TRUE(fresh.Write("ProgramDescription", "File0", "z"));
  ASSERT_FALSE(fresh.Commit());
  EXPECT_EQ(ReadBytes(windows.file("list.stp")), "[ProgramDescription]\r\nFile0=z\r\n");
  EXPECT_EQ(platform::GetPrivateProfileString("ProgramDescription", "File1", "Erreur", 255, "list.stp"),
            "Erreur");
}

TEST(FreshProfileFile, RefusesNamesThatWouldBreakTheFile) {
  TempWindowsDir windows;
  platform::FreshProfileFile fresh("f.ini");
  EXPECT_FALSE(fresh.Write("a]", "k", "v"));
  EXPECT_FALSE(fresh.Write("A", "k=", "v"));
  EXPECT_FALSE(fresh.Write("A", "", "v"));
  ASSERT_TRUE(fresh.Write("A", "k", "v"));
  ASSERT_FALSE(fresh.Commit());
  EXPECT_EQ(ReadBytes(windows.file("f.ini")), "[A]\r\nk=v\r\n");

  // Within a run of counter keys too, and the run goes on.
  platform::FreshProfileFile counted("g.ini");
  EXPECT_FALSE(counted.Write("B", " ;File0", "v")) << "no section made for a refused key";
  ASSERT_TRUE(counted.Write("A", "File0", "v"));
  EXPECT_FALSE(counted.Write("A", "File1=", "v"));
  EXPECT_FALSE(counted.Write("A", "File1]", "v"));
  ASSERT_TRUE(counted.Write("A", "File1", "w"));
  ASSERT_FALSE(counted.Commit());
  EXPECT_EQ(ReadBytes(windows.file("g.ini")), "[A]\r\nFile0=v\r\nFile1=w\r\n");
}

TEST(FreshProfileFile, AFailedCommitLeavesTheOldFile) {
  TempWindowsDir windows;
  RunAsUnprivileged(windows.host(), [&] {
    using std::filesystem::perms;
    WriteBytes(windows.file("list.stp"), "[A]\r\nk=old\r\n");
    std::filesystem::permissions(windows.host(), perms::owner_read | perms::owner_exec);
    platform::FreshProfileFile fresh("list.stp");
    ASSERT_TRUE(fresh.Write("A", "k", "new"));
    EXPECT_TRUE(fresh.Commit());
    std::filesystem::permissions(windows.host(), perms::owner_all);
    EXPECT_EQ(ReadBytes(windows.file("list.stp")), "[A]\r\nk=old\r\n");
  });
}

TEST(FreshProfileFile, CommitReportsAMissingFolder) {
  TempWindowsDir windows;
  platform::FreshProfileFile fresh(platform::GetWindowsDirectory() + "\\missing\\list.stp");
  ASSERT_TRUE(fresh.Write("A", "k", "v"));
  EXPECT_TRUE(fresh.Commit());
}

}  // namespace
