/*
 * Writes a drives.ini into a temporary Windows directory, has MapDrivesFromFile read it, and
 * checks the outcome through DriveRoot, ChDrive and DriveLetters. The file must be in place before
 * that call, and each test needs the fixture's fresh state because the mappings outlive the call
 * that makes them.
 */
#include "platform/profile/drive_map_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/dos_paths.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test starts with C: alone.
class DriveMapFile : public ::testing::Test {
 private:
  kavelto::testing::FreshPlatformState fresh_;
};

TEST_F(DriveMapFile, MapsTheListedDrivesAndPassesOverTheRest) {
  kavelto::testing::TempWindowsDir windows;
  fs::create_directory(windows.file("projects"));
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is read. F stands under another section.
  std::ofstream(windows.file("drives.ini")) << "[Other]\nF=/tmp\n"
                                            << "[drives]\n"
                                            << "D=" << windows.file("projects").string() << "\n"
                                            << "e=" << windows.file("missing").string() << "\n"
                                            << "C=/tmp\n"
                                            << "G=relative/folder\n";
  platform::MapDrivesFromFile();

  EXPECT_EQ(platform::DriveRoot('D'), windows.file("projects").string());
  EXPECT_EQ(platform::DriveRoot('E'), windows.file("missing").string());
  EXPECT_TRUE(platform::ChDrive("D:"));
  EXPECT_FALSE(platform::ChDrive("E:")) << "a missing folder is a drive that is not ready";
  // The C=/tmp line is passed over: C: keeps its root.
  EXPECT_EQ(platform::DriveRoot('C'), "/");
  EXPECT_EQ(platform::DriveRoot('F'), std::nullopt);
  // A relative folder maps nothing.
  EXPECT_EQ(platform::DriveRoot('G'), std::nullopt);
  EXPECT_TRUE(platform::ChDrive("C:"));
}

TEST_F(DriveMapFile, NoFileMapsNothing) {
  kavelto::testing::TempWindowsDir windows;
  platform::MapDrivesFromFile();
  EXPECT_EQ(platform::DriveLetters(), "C");
}

}  // namespace
