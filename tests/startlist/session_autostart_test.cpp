#include "app/startlist/session_autostart.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/desktop/desktop_entry_file.h"
#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;

class SessionAutostart : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", (root_.host() / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root_.host() / "etc-xdg").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CONFIG_DIRS");
  }
  fs::path userEntry() const { return root_.host() / "config/autostart/kavelto.desktop"; }
  fs::path systemEntry() const { return root_.host() / "etc-xdg/autostart/kavelto.desktop"; }

  kavelto::testing::TempWindowsDir root_;
};

TEST_F(SessionAutostart, OwnEntryIsAValidApplicationThatStartsKavelto) {
  const auto entry = platform::DesktopEntryFile::Parse(kavelto::OwnAutostartEntry());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->String("Desktop Entry", "Type"), "Application");
  EXPECT_EQ(entry->String("Desktop Entry", "Exec"), "kavelto");
  EXPECT_FALSE(entry->HasKey("Desktop Entry", "Hidden"));
}

TEST_F(SessionAutostart, OnAndOffWithoutASystemEntry) {
  EXPECT_FALSE(kavelto::StartsWithDesktopSession());
  ASSERT_TRUE(kavelto::SetStartWithDesktopSession(true));
  EXPECT_TRUE(kavelto::StartsWithDesktopSession());
  EXPECT_TRUE(fs::exists(userEntry()));
  ASSERT_TRUE(kavelto::SetStartWithDesktopSession(false));
  EXPECT_FALSE(kavelto::StartsWithDesktopSession());
  EXPECT_FALSE(fs::exists(userEntry()));
}

TEST_F(SessionAutostart, OffOverridesASystemEntryAndOnTakesOverAgain) {
  fs::create_directories(systemEntry().parent_path());
  std::ofstream(systemEntry()) << kavelto::OwnAutostartEntry();
  EXPECT_TRUE(kavelto::StartsWithDesktopSession());
  ASSERT_TRUE(kavelto::SetStartWithDesktopSession(false));
  EXPECT_FALSE(kavelto::StartsWithDesktopSession());
  EXPECT_TRUE(platform::DesktopEntryFile::Read(userEntry())->Boolean("Desktop Entry", "Hidden"));
  ASSERT_TRUE(kavelto::SetStartWithDesktopSession(true));
  EXPECT_TRUE(kavelto::StartsWithDesktopSession());
  EXPECT_TRUE(fs::exists(systemEntry()));
}

TEST_F(SessionAutostart, TellsAFolderThatCannotBeWritten) {
  std::ofstream(root_.host() / "config") << "a file where the folder should be";
  EXPECT_FALSE(kavelto::SetStartWithDesktopSession(true));
  EXPECT_FALSE(kavelto::StartsWithDesktopSession());
}

}  // namespace
