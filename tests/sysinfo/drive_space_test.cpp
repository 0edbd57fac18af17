/*
 * Asks ZendrakDriveSpace for the free space of drives that the tests make current, and has it name
 * libraries that cannot be bound. The fixture's temporary folder also holds the directory behind a
 * mapped drive.
 */
#include "app/sysinfo/drive_space.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/dos/dos_paths.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = kavelto::DriveSpaceAnswer::Outcome;

// The current drive and directory are put back afterwards.
class DriveSpaceTest : public ::testing::Test {
 protected:
  kavelto::testing::TempWindowsDir folder;

 private:
  // Declared after folder and so destroyed before it: the directory is put back while the
  // temporary folder still exists.
  kavelto::testing::ScopedDosDirectory savedDirectory_;
};

TEST_F(DriveSpaceTest, TheLibraryAnswersForTheCurrentDrive) {
  kavelto::ZendrakDriveSpace space;
  ASSERT_TRUE(platform::ChDrive("C:"));
  const auto known = space.OfCurrentDrive();
  EXPECT_EQ(known.outcome, Outcome::Known) << known.error.text;
  // The bound lies 32768 below 2^31; the answer must keep within it however much is free.
  EXPECT_LE(known.freeBytes, 2147450880u);

  const fs::path vanishing = folder.host() / "vanishing";
  fs::create_directory(vanishing);
  ASSERT_TRUE(platform::MapDrive('M', vanishing.string()));
  ASSERT_TRUE(platform::ChDrive("M:"));
  // Removed only now, so that mapping and changing drives meet an existing folder and the query
  // alone meets a missing one.
  fs::remove(vanishing);
  EXPECT_EQ(space.OfCurrentDrive().outcome, Outcome::Failed);
}

TEST_F(DriveSpaceTest, ALibraryThatCannotBeBoundGivesTheRunTimeError) {
  const struct {
    const char* library;
    int error;
  } rows[] = {
      {"nosuch.dll", ENOENT},
      {"kavelto_plain_library.dll", ELIBBAD},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.library);
    kavelto::ZendrakDriveSpace space(row.library);
    // The second call on the same object must repeat the error of the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const auto answer = space.OfCurrentDrive();
      EXPECT_EQ(answer.outcome, Outcome::NotCallable);
      EXPECT_EQ(answer.error.number, row.error);
      EXPECT_EQ(answer.error.text, std::generic_category().message(row.error) + ": " + row.library);
    }
  }
}

}  // namespace
