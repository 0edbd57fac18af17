/*
 * Looks names up with FindInFolderIgnoringCase in a temporary folder, both when the folder has
 * just changed and when its listing has been kept from an earlier lookup. Waiting after a change
 * is what separates the two cases.
 */
#include "platform/dos/folder_listing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/temp_windows_dir.h"

namespace fs = std::filesystem;

namespace {

class FolderListingTest : public ::testing::Test {
 protected:
  void Add(const std::string& name) { std::ofstream(folder_.file(name)) << name; }
  std::optional<std::string> Find(const std::string& name) {
    return platform::FindInFolderIgnoringCase(folder_.host().string(), name);
  }
  // Past the moment a listing is kept, so that the next lookup reads and keeps it.
  static void LetTheFolderSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }

  kavelto::testing::TempWindowsDir folder_;
};

// In byte order "README.txt" comes before "Readme.TXT", because 'E' is 0x45 and 'e' is 0x65. An
// exact match goes before that order.
TEST_F(FolderListingTest, FindsTheSpellingAsGivenElseTheFirstInByteOrder) {
  for (const char* name : {"Readme.TXT", "README.txt", "other"}) Add(name);
  const struct {
    const char* name;
    std::optional<std::string> found;
  } rows[] = {{"readme.txt", "README.txt"},
              {"Readme.TXT", "Readme.TXT"},
              {"OTHER", "other"},
              {"missing", std::nullopt}};
  for (int pass = 0; pass < 2; ++pass) {  // read, then kept
    for (const auto& row : rows) EXPECT_EQ(Find(row.name), row.found) << row.name << " pass " << pass;
    LetTheFolderSettle();
  }
  // The path given as the folder is a plain file here, which gives no match.
  EXPECT_EQ(platform::FindInFolderIgnoringCase(folder_.file("other").string(), "x"), std::nullopt);
}

TEST_F(FolderListingTest, AKeptListingFollowsEveryChangeOfTheFolder) {
  Add("README.txt");
  LetTheFolderSettle();
  ASSERT_EQ(Find("readme.txt"), "README.txt");  // now kept
  // No wait follows this change: the listing kept a moment ago must already count as outdated in
  // the next lookups.
  Add("Readme.TXT");
  EXPECT_EQ(Find("readme.TXT"), "README.txt");
  fs::remove(folder_.file("README.txt"));
  EXPECT_EQ(Find("readme.txt"), "Readme.TXT");
  LetTheFolderSettle();
  ASSERT_EQ(Find("readme.txt"), "Readme.TXT");
  fs::rename(folder_.file("Readme.TXT"), folder_.file("notes.txt"));
  EXPECT_EQ(Find("readme.txt"), std::nullopt);
  EXPECT_EQ(Find("NOTES.TXT"), "notes.txt");
}

}  // namespace
