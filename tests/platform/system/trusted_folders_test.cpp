#include "platform/system/trusted_folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string RefusalOf(const fs::path& folder) {
  return platform::WindowsDirectoryRefusal(folder.string()).value_or("(used)");
}

// A Windows directory that others may write, or that is not ours, decides what
// Kavelto starts for someone else: it is refused with the reason, as ssh does.
TEST(WindowsDirectoryRefusal, TakesOnlyAFolderOfOurOwnThatOnlyWeMayWrite) {
  kavelto::testing::TempWindowsDir temp;
  const fs::path folder = temp.file("windows");
  EXPECT_EQ(RefusalOf(folder), "(used)") << "a folder not made yet is made ours";
  fs::create_directory(folder);
  const struct {
    mode_t mode;
    bool used;
  } rows[] = {{0700, true},  {0755, true},  {0500, true},  {0770, false},
              {0702, false}, {0777, false}, {01777, false}};
  for (const auto& row : rows) {
    ASSERT_EQ(chmod(folder.c_str(), row.mode), 0);
    const std::string refusal = RefusalOf(folder);
    if (row.used) {
      EXPECT_EQ(refusal, "(used)") << std::oct << row.mode;
    } else {
      EXPECT_THAT(refusal, HasSubstr("Bad permissions on the Windows directory " + folder.string()));
      EXPECT_THAT(refusal, HasSubstr("chmod go-w " + folder.string()));
    }
  }
  EXPECT_THAT(RefusalOf(temp.file("open")), "(used)");
  ASSERT_EQ(chmod(folder.c_str(), 0700), 0);

  // Another user's folder: as root, one given to nobody; else the root folder.
  fs::path theirs = "/";
  if (geteuid() == 0) {
    theirs = temp.file("theirs");
    fs::create_directory(theirs);
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
  }
  EXPECT_THAT(RefusalOf(theirs), HasSubstr("Bad owner of the Windows directory " + theirs.string()));
}

// A name with a backslash would be read as two names once the path is said in
// DOS, so the file would be read or written elsewhere.
TEST(WindowsDirectoryRefusal, RefusesANameWithABackslash) {
  kavelto::testing::TempWindowsDir temp;
  const fs::path folder = temp.file("win\\dir");
  for (const bool made : {false, true}) {
    if (made) fs::create_directory(folder);
    EXPECT_THAT(RefusalOf(folder), HasSubstr("the name \"win\\dir\" holds a backslash"));
    EXPECT_THAT(platform::ProgramFolderRefusal(folder.string()).value_or(""),
                HasSubstr("Kavelto cannot run from " + folder.string()));
  }
  EXPECT_FALSE(platform::ProgramFolderRefusal(temp.host().string()));
  EXPECT_FALSE(fs::exists(temp.file("win")));
}

TEST(StartRefusal, NamesTheWindowsDirectoryOfTheEnvironment) {
  kavelto::testing::TempWindowsDir temp;
  EXPECT_FALSE(platform::StartRefusal());
  ASSERT_EQ(chmod(temp.host().c_str(), 0777), 0);
  EXPECT_THAT(platform::StartRefusal().value_or(""), HasSubstr(temp.host().string()));
  ASSERT_EQ(chmod(temp.host().c_str(), 0700), 0);
}

}  // namespace
