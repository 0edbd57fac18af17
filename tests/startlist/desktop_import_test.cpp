#include "app/startlist/desktop_import.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/desktop/autostart_entries.h"
#include "platform/desktop/desktop_entry_file.h"
#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;
using kavelto::ImportableEntry;
using kavelto::ProgramEntry;

const fs::path kFixture = KAVELTO_AUTOSTART_FIXTURE;

TEST(DesktopImport, NamesTheProgramSoThatTheLaunchTakesItForOne) {
  const struct {
    std::vector<std::string> words;
    const char* commandLine;
  } rows[] = {
      {{"net-applet", "--sm-disable"}, "net-applet.exe --sm-disable"},
      {{"/usr/bin/clock"}, "C:\\usr\\bin\\clock.exe"},
      {{"tool.exe", "a"}, "tool.exe a"},
      {{"sh", "-c", "sleep 3; exec clock"}, "sh.exe -c \"sleep 3; exec clock\""},
      {{"/opt/Note Taker/bin/notes", "--size", "800 x 600"},
       "env.exe \"/opt/Note Taker/bin/notes\" --size \"800 x 600\""},
      {{"/usr/bin/python3.11", "-m", "tray"}, "env.exe /usr/bin/python3.11 -m tray"},
      {{"/home/anna/.local/bin/tray"}, "C:\\home\\anna\\.local\\bin\\tray.exe"},  // a dot in a folder
      {{"tray.sh"}, "env.exe tray.sh"},
      {{"org.example.Tray"}, "env.exe org.example.Tray"},
      {{"app", "", "x"}, "app.exe \"\" x"},
      {{"env", "LANG=C", "app"}, "env.exe LANG=C app"},
  };
  for (const auto& row : rows) {
    const auto entry = kavelto::ListEntryOf({"x.desktop", "/x.desktop", "X", row.words, ""});
    ASSERT_TRUE(entry) << row.commandLine;
    EXPECT_EQ(entry->ProgramPath, row.commandLine);
  }
  EXPECT_FALSE(kavelto::ListEntryOf({"q.desktop", "/q.desktop", "Q", {"app", "say \"hi\""}, ""}));
}

// The fixture's folders: the user's, then two system folders.
class DesktopImportFromFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(kFixture, root_.host() / "xdg", fs::copy_options::recursive);
    setenv("XDG_CONFIG_HOME", (root_.host() / "xdg/user").c_str(), 1);
    setenv("XDG_CONFIG_DIRS",
           ((root_.host() / "xdg/system").string() + ":" + (root_.host() / "xdg/vendor").string()).c_str(),
           1);
    setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
  }
  void TearDown() override {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP", "LC_ALL"})
      unsetenv(name);
  }
  fs::path user(const std::string& name) const { return root_.host() / "xdg/user/autostart" / name; }

  kavelto::testing::TempWindowsDir root_;
};

TEST_F(DesktopImportFromFolders, GiveEachEntryTheDesktopStartsAsAnEntryThatIsOnAndMax) {
  const kavelto::DesktopStartup startup = kavelto::ReadDesktopStartup();
  const std::vector<ProgramEntry> expected{
      {"Applet réseau", "net-applet.exe --sm-disable", "On", "Max", ""},
      {"Clock and Calendar", "sh.exe -c \"sleep 3; exec clock --tray\"", "On", "Max", ""},
      {"Note Taker", "env.exe \"/opt/Note Taker/bin/notes\" --geometry \"800 x 600\" --cost $5", "On", "Max",
       "C:\\opt\\Note Taker"},
      {"User's Own", "user-own.exe --verbose", "On", "Max", ""},
      {"Battery at 100%", "battery-notify.exe --below=10% --file=", "On", "Max", ""},
  };
  std::vector<ProgramEntry> entries;
  for (const ImportableEntry& imported : startup.entries) entries.push_back(imported.entry);
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(startup.skippedFiles, 4);
}

TEST_F(DesktopImportFromFolders, MarkTheEntriesWhoseCommandTheListHolds) {
  kavelto::StartupList list;
  list.entries = {{"Mine", "user-own.exe --verbose", "Off", "Min", ""},
                  {"Other", "user-own.exe", "On", "Max", ""}};
  std::vector<std::string> marked;
  for (const ImportableEntry& imported : kavelto::ReadDesktopStartup(list).entries)
    if (imported.inList) marked.push_back(imported.source.fileName);
  EXPECT_EQ(marked, std::vector<std::string>{"own.desktop"});
  for (const ImportableEntry& imported : kavelto::ReadDesktopStartup().entries) EXPECT_FALSE(imported.inList);
}

TEST_F(DesktopImportFromFolders, LeaveKaveltosOwnEntryOut) {
  fs::copy_file(kFixture / "user/autostart/own.desktop", user("kavelto.desktop"));
  const kavelto::DesktopStartup startup = kavelto::ReadDesktopStartup();
  for (const ImportableEntry& imported : startup.entries)
    EXPECT_NE(imported.source.fileName, "kavelto.desktop");
  EXPECT_EQ(startup.entries.size(), 5u);
}

TEST_F(DesktopImportFromFolders, SwitchOffOnlyTheChosenEntriesWithUserOverrides) {
  kavelto::DesktopStartup startup = kavelto::ReadDesktopStartup();
  ASSERT_EQ(startup.entries.size(), 5u);
  const std::vector<ImportableEntry> chosen{startup.entries[0],
                                            startup.entries[3]};  // applet (system), own (user)

  kavelto::ProgramState state;
  state.list.entries.push_back({"Already there", "a.exe", "Off", "Min", ""});
  kavelto::AddImportedEntries(state, chosen);
  ASSERT_EQ(state.list.Count(), 3);
  EXPECT_EQ(state.list.entries[1], chosen[0].entry);
  EXPECT_EQ(state.list.entries[2], chosen[1].entry);
  EXPECT_EQ(state.ConfigChanged, 1);
  // Taking them into the list changes nothing in the desktop's folders.
  EXPECT_EQ(kavelto::ReadDesktopStartup().entries.size(), 5u);

  EXPECT_TRUE(kavelto::SwitchOffInDesktop(chosen).empty());
  std::vector<std::string> left;
  for (const ImportableEntry& imported : kavelto::ReadDesktopStartup().entries)
    left.push_back(imported.source.fileName);
  EXPECT_EQ(left, (std::vector<std::string>{"clock.desktop", "notes.desktop", "percent.desktop"}));
  const auto applet = platform::DesktopEntryFile::Read(user("applet.desktop"));
  ASSERT_TRUE(applet);
  EXPECT_TRUE(applet->Boolean("Desktop Entry", "Hidden"));
  EXPECT_EQ(applet->String("Desktop Entry", "Exec"), "net-applet --sm-disable %U");
  EXPECT_TRUE(platform::DesktopEntryFile::Read(user("own.desktop"))->Boolean("Desktop Entry", "Hidden"));
  EXPECT_TRUE(fs::exists(root_.host() / "xdg/system/autostart/applet.desktop"));
}

TEST_F(DesktopImportFromFolders, NameTheEntriesThatCouldNotBeSwitchedOff) {
  kavelto::DesktopStartup startup = kavelto::ReadDesktopStartup();
  ASSERT_FALSE(startup.entries.empty());
  fs::remove(startup.entries[0].source.file);  // gone since it was read
  EXPECT_EQ(kavelto::SwitchOffInDesktop({startup.entries[0], startup.entries[1]}),
            std::vector<std::string>{"Applet réseau"});
}

}  // namespace
