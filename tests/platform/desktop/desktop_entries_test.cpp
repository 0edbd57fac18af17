#include "platform/desktop/desktop_entries.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;

void WriteEntry(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Two data folders: the user's, which comes first, and one system folder.
class DesktopEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", (folder_.host() / "home").c_str(), 1);
    // The missing folder stands before the real one, so the lookup has to pass over it and go on.
    const std::string dirs =
        (folder_.host() / "missing").string() + ":" + (folder_.host() / "system").string();
    setenv("XDG_DATA_DIRS", dirs.c_str(), 1);
    const fs::path system = folder_.host() / "system/applications";
    WriteEntry(system / "vim.desktop", "[Desktop Entry]\nTryExec=vim\nExec=vim %F\nIcon=gvim\n");
    WriteEntry(system / "python.desktop",
               "[Desktop Entry]\nExec=/usr/bin/python3.11\nIcon=/usr/share/pixmaps/python3.11.xpm\n");
    // Lies in a subfolder, has blanks around the equals signs and starts its program through env:
    // to find tool, the lookup must step over env and LANG=C.
    WriteEntry(system / "sub/tool.desktop",
               "[Desktop Entry]\nExec = env LANG=C tool --x %u\nIcon = tool-icon\n");
    WriteEntry(system / "quoted.desktop", "[Desktop Entry]\nExec=\"/opt/my app/run\" %f\nIcon=runner\n");
    // The action has its own Exec and Icon, which must neither replace those of the main group nor
    // be found themselves.
    WriteEntry(
        system / "actions.desktop",
        "[Desktop Entry]\nExec=main\nIcon=main-icon\n[Desktop Action x]\nExec=other\nIcon=other-icon\n");
    WriteEntry(system / "noicon.desktop", "[Desktop Entry]\nExec=plain\n");
    WriteEntry(system / "editor.desktop", "[Desktop Entry]\nExec=editor\nIcon=system-editor\n");
    // Has the same name as the system's editor.desktop and must win over it.
    WriteEntry(folder_.host() / "home/applications/editor.desktop",
               "[Desktop Entry]\nExec=editor %F\nIcon=my-editor\n");
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
  }

  kavelto::testing::TempWindowsDir folder_;
};

TEST_F(DesktopEntries, GiveTheIconOfTheEntryThatStartsTheProgram) {
  // Folders need not agree: /usr/local/bin/python3.11 finds the entry for /usr/bin/python3.11. The
  // icon comes back as written, be it a name or a path.
  const struct {
    const char* program;
    std::optional<std::string> icon;
  } rows[] = {
      {"/usr/bin/vim", "gvim"},
      {"vim", "gvim"},
      {"/usr/local/bin/python3.11", "/usr/share/pixmaps/python3.11.xpm"},
      {"tool", "tool-icon"},
      {"/opt/my app/run", "runner"},
      {"main", "main-icon"},
      {"other", std::nullopt},  // only an action of another entry runs it
      {"plain", std::nullopt},  // its entry has no icon
      {"editor", "my-editor"},  // the user's own entry comes first
      {"absent", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(platform::DesktopEntryIcon(row.program), row.icon) << row.program;
}

// Entries are read once and kept; installing, replacing or removing one (which
// changes its folder) is seen at the next lookup.
TEST_F(DesktopEntries, FollowEntriesInstalledReplacedAndRemovedSinceTheLastLookup) {
  const fs::path system = folder_.host() / "system/applications";
  std::this_thread::sleep_for(
      std::chrono::milliseconds(150));  // settled: the next lookup keeps what it reads
  ASSERT_EQ(platform::DesktopEntryIcon("absent"), std::nullopt);
  ASSERT_EQ(platform::DesktopEntryIcon("vim"), "gvim");
  // The lookup above found nothing for this program, and that answer must not be kept either.
  WriteEntry(system / "sub/absent.desktop", "[Desktop Entry]\nExec=absent\nIcon=now-there\n");
  // Written under another suffix and then renamed over the old file. The rename changes the
  // folder, which overwriting the file in place would not do.
  WriteEntry(system / "vim.new", "[Desktop Entry]\nTryExec=vim\nExec=vim %F\nIcon=new-vim\n");
  fs::rename(system / "vim.new", system / "vim.desktop");
  // With the user's entry gone, the system entry of the same name counts again.
  fs::remove(folder_.host() / "home/applications/editor.desktop");
  EXPECT_EQ(platform::DesktopEntryIcon("absent"), "now-there");
  EXPECT_EQ(platform::DesktopEntryIcon("vim"), "new-vim");
  EXPECT_EQ(platform::DesktopEntryIcon("editor"), "system-editor");
}

// The entry of a program gives the app_ids its window may have; a program
// without one is known by its file name alone.
TEST_F(DesktopEntries, GiveTheAppIdsAWindowOfTheProgramMayHave) {
  WriteEntry(folder_.host() / "system/applications/org.example.Viewer.desktop",
             "[Desktop Entry]\nExec=viewer %f\nStartupWMClass=ViewerWindow\n");
  platform::ForgetDesktopEntries();
  const struct {
    const char* program;
    std::vector<std::string> appIds;
  } rows[] = {
      {"/usr/bin/viewer", {"ViewerWindow", "org.example.Viewer", "viewer"}},
      {"/usr/bin/vim", {"vim"}},
      {"plain", {"noicon", "plain"}},
      {"/opt/unknown", {"unknown"}},
  };
  for (const auto& row : rows) EXPECT_EQ(platform::ExpectedAppIds(row.program), row.appIds) << row.program;
}

}  // namespace
