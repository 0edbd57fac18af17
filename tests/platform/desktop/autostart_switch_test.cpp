/*
 * Switches a program's autostart entry on and off in a temporary tree of one user folder and two
 * system folders. Without a system entry, enabling writes the given text to the user folder and
 * disabling removes it; with one, disabling leaves a user file marked Hidden=true that overrides
 * it. Both calls return a value that is true on failure, which is why success is asserted with
 * ASSERT_FALSE. All state lies in the files, so a test can also change them behind the functions'
 * back.
 */
#include "platform/desktop/autostart_switch.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/desktop/autostart_folders.h"
#include "platform/desktop/desktop_entry_file.h"
#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::AutostartEnabled;
using platform::DisableAutostart;
using platform::EnableAutostart;

constexpr char kOwnEntry[] = "[Desktop Entry]\nType=Application\nName=Kavelto\nExec=kavelto\n";
// Hidden stands in both groups, so that a change meant for the main group shows if it touches the
// action's group as well.
constexpr char kSystemEntry[] =
    "[Desktop Entry]\nType=Application\nName=Kavelto\nHidden=false\nExec=/usr/bin/kavelto\n"
    "[Desktop Action Edit]\nName=Edit\nHidden=false\nExec=kavelto\n";

// A file that cannot be opened gives an empty string, which then fails the comparison.
std::string Text(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes the parent folders first, as SetUp creates none of them. The stream is a temporary, so the
// file is closed before the function returns.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A user folder (not made yet) and two system folders, in a temporary place.
class AutostartSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", (root_.host() / "home/.config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (system(1).string() + ":" + system(2).string()).c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CONFIG_DIRS");
  }
  fs::path system(int n) const { return root_.host() / ("xdg" + std::to_string(n)); }
  fs::path userFile() const { return root_.host() / "home/.config/autostart/kavelto.desktop"; }

  kavelto::testing::TempWindowsDir root_;
};

TEST_F(AutostartSwitch, WritesAndRemovesTheUserEntryWhereNoSystemEntryExists) {
  EXPECT_FALSE(AutostartEnabled("kavelto.desktop"));
  ASSERT_FALSE(EnableAutostart("kavelto.desktop", kOwnEntry));
  EXPECT_EQ(Text(userFile()), kOwnEntry);
  EXPECT_TRUE(AutostartEnabled("kavelto.desktop"));

  ASSERT_FALSE(DisableAutostart("kavelto.desktop"));
  EXPECT_FALSE(fs::exists(userFile()));
  EXPECT_FALSE(AutostartEnabled("kavelto.desktop"));
  EXPECT_FALSE(DisableAutostart("kavelto.desktop"));  // nothing to remove is no failure
}

TEST_F(AutostartSwitch, HidesASystemEntryWithTheUsersCopy) {
  Write(system(2) / "autostart/kavelto.desktop", kSystemEntry);
  EXPECT_TRUE(AutostartEnabled("kavelto.desktop"));

  ASSERT_FALSE(DisableAutostart("kavelto.desktop"));
  // Hidden=true goes right below the group header and the old Hidden=false line of that group is
  // gone, while the action's own Hidden=false stays.
  EXPECT_EQ(Text(userFile()),
            "[Desktop Entry]\nHidden=true\nType=Application\nName=Kavelto\nExec=/usr/bin/kavelto\n"
            "[Desktop Action Edit]\nName=Edit\nHidden=false\nExec=kavelto\n");
  EXPECT_FALSE(AutostartEnabled("kavelto.desktop"));
  EXPECT_EQ(Text(system(2) / "autostart/kavelto.desktop"), kSystemEntry);

  ASSERT_FALSE(EnableAutostart("kavelto.desktop", kOwnEntry));
  EXPECT_TRUE(AutostartEnabled("kavelto.desktop"));
  // The user's file now holds kOwnEntry, yet it may not simply be removed: the system entry would
  // count again. It has to end up hidden instead.
  ASSERT_FALSE(DisableAutostart("kavelto.desktop"));
  EXPECT_FALSE(AutostartEnabled("kavelto.desktop"));
  EXPECT_TRUE(platform::DesktopEntryFile::Read(userFile())->Boolean("Desktop Entry", "Hidden"));
}

TEST_F(AutostartSwitch, ReadsTheFolderEveryTime) {
  // A user file decides alone, even a broken one: the last row is off although the system entry is
  // good, and the fourth is on although the system entry is hidden.
  const struct {
    const char* user;    // nullptr: no user file
    const char* system;  // nullptr: no system file
    bool enabled;
  } rows[] = {
      {nullptr, "[Desktop Entry]\nType=Application\nName=K\nExec=k\nHidden=true\n", false},
      {nullptr, "not a desktop entry\n", false},
      {"[Desktop Entry]\nHidden=true\n", kSystemEntry, false},
      {kOwnEntry, "[Desktop Entry]\nHidden=true\n", true},
      {"broken\n", kSystemEntry, false},
  };
  for (const auto& row : rows) {
    // Clears the row before. Removing a file that does not exist is no error, so the first row
    // passes here too.
    fs::remove(userFile());
    fs::remove(system(1) / "autostart/kavelto.desktop");
    if (row.user) Write(userFile(), row.user);
    if (row.system) Write(system(1) / "autostart/kavelto.desktop", row.system);
    EXPECT_EQ(AutostartEnabled("kavelto.desktop"), row.enabled) << (row.user ? row.user : "") << row.system;
  }
}

TEST_F(AutostartSwitch, HidesASystemEntryThatIsNoDesktopEntryByName) {
  Write(system(1) / "autostart/kavelto.desktop", "garbage\n");
  // Garbage offers no lines to copy, so the user's file gets only the header and Hidden=true; the
  // same file name is enough to hide the system one.
  ASSERT_FALSE(DisableAutostart("kavelto.desktop"));
  EXPECT_EQ(Text(userFile()), "[Desktop Entry]\nHidden=true\n");
}

TEST_F(AutostartSwitch, FailsWhereTheUserFolderCannotBeMade) {
  // A plain file in the place of .config keeps the folders below it from being made, whatever
  // rights the test runs with.
  Write(root_.host() / "home/.config", "a file where the folder should be");
  EXPECT_TRUE(EnableAutostart("kavelto.desktop", kOwnEntry));
  EXPECT_FALSE(AutostartEnabled("kavelto.desktop"));
}

}  // namespace
