/*
 * Switches starting with the desktop session on and off and examines the desktop entry files that
 * result. The fixture points the user's and the system's XDG configuration folders into one
 * temporary directory, so that a test begins without entries and leaves the real session alone.
 * The user's entry outranks the system's: switching off deletes it when there is no system entry,
 * but otherwise leaves one marked Hidden.
 */
#include "app/startlist/session_autostart.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/desktop/desktop_entry_file.h"
#include "platform/desktop/exec_line.h"
#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;

class SessionAutostart : public ::testing::Test {
 protected:
  // Neither folder is created here, so switching on has to make config/autostart itself.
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

TEST_F(SessionAutostart, OwnEntryNamesTheProgramByNameWhereThePathFindsItElseByPath) {
  const fs::path lib = root_.host() / "lib/kavelto";
  const fs::path bin = root_.host() / "bin";
  // The blank, dollar sign and quotes need escaping in an Exec line; reading it back must still
  // give one word.
  const fs::path odd = root_.host() / "my $dir \"x\"";
  for (const fs::path& folder : {lib, bin, odd}) fs::create_directories(folder);
  for (const fs::path& program : {lib / "kavelto", odd / "kavelto", root_.host() / "kavelto"}) {
    std::ofstream(program) << "#!/bin/sh\n";
    fs::permissions(program, fs::perms::owner_all);
  }
  // The target is relative to bin, so the link leads to root/lib/kavelto/kavelto.
  fs::create_symlink("../lib/kavelto/kavelto", bin / "kavelto");
  const char* path = std::getenv("PATH");
  // Copied before PATH is set, because setenv may invalidate the pointer that getenv returned.
  const std::string previousPath = path ? path : "";
  setenv("PATH", (bin.string() + ":" + previousPath).c_str(), 1);
  const struct {
    fs::path executable;
    std::string command;
  } rows[] = {
      {lib / "kavelto", "kavelto"},  // the package's program, linked from bin
      {bin / "kavelto", "kavelto"},
      {root_.host() / "kavelto", (root_.host() / "kavelto").string()},  // another file of the name
      {odd / "kavelto", (odd / "kavelto").string()},
  };
  // The bare name is right where a PATH search ends at the same file: bin/kavelto and its link
  // target qualify. The kavelto directly under the root has the same name but is another file, so
  // it needs its full path.
  for (const auto& row : rows) {
    const auto entry = platform::DesktopEntryFile::Parse(kavelto::OwnAutostartEntry(row.executable.string()));
    ASSERT_TRUE(entry) << row.executable;
    EXPECT_EQ(entry->String("Desktop Entry", "Type"), "Application");
    EXPECT_EQ(platform::ExecWords(entry->String("Desktop Entry", "Exec")),
              std::optional(std::vector<std::string>{row.command}));
    // TryExec takes a plain path without Exec's quoting, hence the direct comparison.
    EXPECT_EQ(entry->String("Desktop Entry", "TryExec"), row.command);
    EXPECT_FALSE(entry->HasKey("Desktop Entry", "Hidden"));
  }
  setenv("PATH", previousPath.c_str(), 1);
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
  std::ofstream(systemEntry()) << kavelto::OwnAutostartEntry("/usr/lib/kavelto/kavelto");
  EXPECT_TRUE(kavelto::StartsWithDesktopSession());
  ASSERT_TRUE(kavelto::SetStartWithDesktopSession(false));
  EXPECT_FALSE(kavelto::StartsWithDesktopSession());
  // The system's file stays, so deleting the user's entry would not switch anything off;
  // Hidden=true in the user's entry does.
  EXPECT_TRUE(platform::DesktopEntryFile::Read(userEntry())->Boolean("Desktop Entry", "Hidden"));
  ASSERT_TRUE(kavelto::SetStartWithDesktopSession(true));
  EXPECT_TRUE(kavelto::StartsWithDesktopSession());
  EXPECT_TRUE(fs::exists(systemEntry()));
}

TEST_F(SessionAutostart, TellsAFolderThatCannotBeWritten) {
  // A regular file in the folder's place blocks creation even for root, whom permission bits would
  // not stop.
  std::ofstream(root_.host() / "config") << "a file where the folder should be";
  EXPECT_FALSE(kavelto::SetStartWithDesktopSession(true));
  EXPECT_FALSE(kavelto::StartsWithDesktopSession());
}

}  // namespace
