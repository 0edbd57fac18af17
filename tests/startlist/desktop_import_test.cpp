/*
 * Turns desktop autostart files into entries of the program's startup list and checks each stage
 * of that path: one source converted or refused, whole folders read, and the originals switched
 * off after a save. Conversion depends on the process environment, so the fixtures point PATH,
 * HOME and the XDG variables at a temporary tree before a test calls anything. Importing runs in a
 * fixed order: ReadDesktopStartup, AddImportedEntries, SwitchOffOnceSaved, then
 * SwitchOffSavedEntries, with the program state carrying the pending switch-offs between the last
 * two.
 */
#include "app/startlist/desktop_import.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/base/path_search.h"
#include "platform/desktop/autostart_entries.h"
#include "platform/desktop/desktop_entry_file.h"
#include "platform/dos/dos_paths.h"
#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;
using kavelto::ImportableEntry;
using kavelto::ProgramEntry;

// Source for copies alone: tests that switch entries off or delete files do so in the temporary
// copy, so the fixture stays the same from one run to the next.
const fs::path kFixture = KAVELTO_AUTOSTART_FIXTURE;

// Programs of the test's own on the PATH, and a home folder.
class DesktopImport : public ::testing::Test {
 protected:
  // The folders come first because an ofstream does not create them. The files need the execute
  // bit to count as programs on the PATH. "rel" lies outside bin, so it can be found only relative
  // to the folder an entry runs in.
  void SetUp() override {
    fs::create_directories(root_.file("bin"));
    fs::create_directories(root_.file("home/sub"));
    fs::create_directories(root_.file("home/work"));
    for (const char* name : {"bin/tool", "bin/tray.sh", "home/sub/rel"}) {
      std::ofstream(root_.file(name)) << "#!/bin/sh\n";
      fs::permissions(root_.file(name), fs::perms::owner_all);
    }
    // Copied into strings before the setenv calls, which may invalidate the pointers getenv
    // returned.
    previousPath_ = std::getenv("PATH");
    previousHome_ = std::getenv("HOME");
    // The test's bin goes first so its own "tool" wins over one installed on the system. The rest
    // of the PATH stays because expected command lines also use the system's env and sh.
    setenv("PATH", (bin() + ":" + previousPath_).c_str(), 1);
    setenv("HOME", root_.file("home").c_str(), 1);
  }
  // The environment belongs to the whole process, so tests that run later would otherwise search
  // this test's folders.
  void TearDown() override {
    setenv("PATH", previousPath_.c_str(), 1);
    setenv("HOME", previousHome_.c_str(), 1);
  }
  std::string bin() const { return root_.file("bin").string(); }
  // Expected folders go through the platform's own conversion, so the rows hold wherever the
  // temporary folder lies.
  static std::string Dos(const fs::path& path) { return platform::HostPathToDos(path.string()); }

  kavelto::testing::TempWindowsDir root_;
  std::string previousPath_, previousHome_;
};

TEST_F(DesktopImport, NamesTheHostProgramByItsPathWithItsArgumentsAsWritten) {
  const std::string env = platform::SearchPath("env").value();
  const std::string home = root_.file("home").string();
  // An empty path means HOME, a relative one such as "work" is taken from HOME, and an absolute
  // one stands. A word gets quotes when it has a blank, has a quote or is empty: say "hi" becomes
  // "say ""hi""", and a lone quote becomes four. Backslashes and percent signs pass unchanged.
  const struct {
    std::vector<std::string> words;
    std::string path;
    std::string commandLine;
    std::string folder;
  } rows[] = {
      {{"tool", "--sm-disable"}, "", bin() + "/tool --sm-disable", Dos(home)},
      {{bin() + "/tool", "a b", ""}, "work", bin() + "/tool \"a b\" \"\"", Dos(home + "/work")},
      {{"tool", "C:\\windows\\command\\start.exe", "50%"},
       home + "/work",
       bin() + "/tool C:\\windows\\command\\start.exe 50%",
       Dos(home + "/work")},
      {{"tray.sh", "-m"}, "", env + " " + bin() + "/tray.sh -m", Dos(home)},  // a dot makes a document
      {{"sub/rel"}, "", home + "/sub/rel", Dos(home)},                        // from the folder it runs in
      {{"./rel"}, "sub", home + "/sub/rel", Dos(home + "/sub")},
      // A double quote is doubled inside quotes, as a host program's arguments read it.
      {{"tool", "say \"hi\"", "\"", "a\"b"},
       "",
       bin() + "/tool \"say \"\"hi\"\"\" \"\"\"\" \"a\"\"b\"",
       Dos(home)},
  };
  for (const auto& row : rows) {
    // The result holds either an entry or a refusal. The assertion has to come before std::get,
    // which throws when the other alternative is held.
    const auto made = kavelto::ListEntryOf({"x.desktop", "/x.desktop", "X", row.words, row.path, false, ""});
    ASSERT_TRUE(std::holds_alternative<ProgramEntry>(made)) << row.commandLine;
    const auto& entry = std::get<ProgramEntry>(made);
    EXPECT_EQ(entry.ProgramPath, row.commandLine);
    EXPECT_EQ(entry.WorkingDirectory, row.folder) << row.commandLine;
  }
}

// The desktop's delay becomes the entry's where the list can keep it: a whole
// number of seconds up to an hour; the import names the others.
TEST_F(DesktopImport, KeepsTheDesktopsDelayWhereTheListCan) {
  // An empty delay and an unusable one both give nullopt, while "0" is a real value of 0. The
  // bounds are tested on both sides: 3600 is kept and 3601 is not. The twenty-digit row is too
  // large for any 64-bit integer and must be rejected, not wrapped.
  const struct {
    const char* delay;
    std::optional<int> kept;
  } rows[] = {{"", std::nullopt},
              {"0", 0},
              {"2", 2},
              {"3600", 3600},
              {"3601", std::nullopt},
              {"99999999999999999999", std::nullopt},
              {"1.5", std::nullopt},
              {"-2", std::nullopt}};
  for (const auto& row : rows) {
    EXPECT_EQ(kavelto::KeptDelay(row.delay), row.kept) << row.delay;
    const auto made = kavelto::ListEntryOf({"x.desktop", "/x.desktop", "X", {"tool"}, "", false, row.delay});
    ASSERT_TRUE(std::holds_alternative<ProgramEntry>(made)) << row.delay;
    // A delay that cannot be kept does not refuse the entry. With "3601" the entry is still made
    // and starts with delay 0, so the loss shows only through KeptDelay.
    EXPECT_EQ(std::get<ProgramEntry>(made).conditions,
              (kavelto::EntryConditions{row.kept.value_or(0), std::nullopt, std::nullopt}))
        << row.delay;
  }
}

TEST_F(DesktopImport, RefusesWhatTheListCouldNotStartAsTheDesktopDoes) {
  using kavelto::ImportRefusal;
  // The last row fixes the order of the checks: no folder named "work" plus a newline exists, yet
  // the reason must be ControlCharacter, not MissingFolder. In the MissingFolder row the program
  // itself is found, so the folder alone causes the refusal.
  const struct {
    std::vector<std::string> words;
    std::string path;
    ImportRefusal why;
  } rows[] = {
      {{"kavelto-test-not-installed"}, "", ImportRefusal::NoProgram},
      {{"/no/such/folder/tool"}, "", ImportRefusal::NoProgram},
      {{"tool"}, root_.file("home/gone").string(), ImportRefusal::MissingFolder},
      {{"tool", "line\nbreak"}, "", ImportRefusal::ControlCharacter},
      {{"tool", "carriage\rreturn"}, "", ImportRefusal::ControlCharacter},
      {{"tool"}, "work\n", ImportRefusal::ControlCharacter},
  };
  for (const auto& row : rows) {
    const auto made = kavelto::ListEntryOf({"x.desktop", "/x.desktop", "X", row.words, row.path, false, ""});
    ASSERT_TRUE(std::holds_alternative<ImportRefusal>(made)) << row.words[0];
    EXPECT_EQ(std::get<ImportRefusal>(made), row.why) << row.words[0];
  }
}

TEST_F(DesktopImport, AnEntryThatRunsInATerminalStartsTheFirstTerminalInstalled) {
  setenv("PATH", bin().c_str(), 1);  // no terminal of the system's; TearDown puts it back
  platform::AutostartEntry source{"x.desktop", "/x.desktop", "X", {"tool", "-v"}, "", false, ""};
  source.terminal = true;
  const auto none = kavelto::ListEntryOf(source);
  ASSERT_TRUE(std::holds_alternative<kavelto::ImportRefusal>(none));
  EXPECT_EQ(std::get<kavelto::ImportRefusal>(none), kavelto::ImportRefusal::NoTerminal);

  // Created in the opposite order to the expected preference: xterm comes first here, yet
  // xfce4-terminal must be chosen when both are present.
  for (const char* terminal : {"xterm", "xfce4-terminal"}) {
    std::ofstream(root_.file("bin") / terminal) << "#!/bin/sh\n";
    fs::permissions(root_.file("bin") / terminal, fs::perms::owner_all);
  }
  // The same source that was refused above now converts, because terminals are looked up on the
  // PATH at each call. After -x the words follow as the entry wrote them, with "tool" not expanded
  // to its full path.
  const auto made = kavelto::ListEntryOf(source);
  ASSERT_TRUE(std::holds_alternative<ProgramEntry>(made));
  EXPECT_EQ(std::get<ProgramEntry>(made).ProgramPath, bin() + "/xfce4-terminal -x tool -v");
}

// The fixture's folders: the user's, then two system folders.
class DesktopImportFromFolders : public DesktopImport {
 protected:
  // The base must run first: it creates bin, where these programs go, and sets the PATH that finds
  // them. Without the programs their entries would be refused as NoProgram and drop out of the
  // expected lists.
  void SetUp() override {
    DesktopImport::SetUp();
    for (const char* name : {"net-applet", "user-own", "battery-notify"}) {
      std::ofstream(root_.file("bin") / name) << "#!/bin/sh\n";
      fs::permissions(root_.file("bin") / name, fs::perms::owner_all);
    }
    fs::copy(kFixture, root_.host() / "xdg", fs::copy_options::recursive);
    setenv("XDG_CONFIG_HOME", (root_.host() / "xdg/user").c_str(), 1);
    // Folders in this list are separated by colons and the earlier one takes precedence, so system
    // outranks vendor, and the user's folder outranks both.
    setenv("XDG_CONFIG_DIRS",
           ((root_.host() / "xdg/system").string() + ":" + (root_.host() / "xdg/vendor").string()).c_str(),
           1);
    setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
    // LC_ALL overrides the other locale variables, so an entry with a French name shows it, as the
    // expected "Applet réseau" does.
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
  }
  void TearDown() override {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP", "LC_ALL"})
      unsetenv(name);
    DesktopImport::TearDown();
  }
  // Also where the switch-off of a system entry appears, under the same file name.
  fs::path user(const std::string& name) const { return root_.host() / "xdg/user/autostart" / name; }
};

TEST_F(DesktopImportFromFolders, GiveEachEntryTheDesktopStartsAsAnEntryThatIsOnAndMax) {
  const kavelto::DesktopStartup startup = kavelto::ReadDesktopStartup();
  const std::string home = Dos(root_.file("home"));
  // The comparison covers order as well as content. Only the applet has a delay, 2 seconds; the
  // others leave their conditions at the defaults.
  const std::vector<ProgramEntry> expected{
      {"Applet réseau",
       bin() + "/net-applet --sm-disable",
       "On",
       "Max",
       home,
       {2, std::nullopt, std::nullopt}},
      {"Clock and Calendar",
       platform::SearchPath("sh").value() + " -c \"sleep 3; exec clock --tray\" \"Clock and Calendar\"", "On",
       "Max", home},
      {"User's Own", bin() + "/user-own --verbose", "On", "Max", home},
      {"Battery at 100%", bin() + "/battery-notify --below=10% --file=", "On", "Max", home},
  };
  std::vector<ProgramEntry> entries;
  for (const ImportableEntry& imported : startup.entries) entries.push_back(imported.entry);
  EXPECT_EQ(entries, expected);
  // A skipped entry keeps its name and the reason, while skippedFiles below is a bare number.
  ASSERT_EQ(startup.skipped.size(), 1u);
  EXPECT_EQ(startup.skipped[0].name, "Note Taker");
  EXPECT_EQ(startup.skipped[0].why, kavelto::ImportRefusal::MissingFolder);
  EXPECT_EQ(startup.entries[0].source.delay, "2");
  EXPECT_EQ(startup.skippedFiles, 4);
}

TEST_F(DesktopImportFromFolders, MarkTheEntriesWhoseCommandTheListHolds) {
  kavelto::StartupList list;
  // "Mine" differs from the imported entry in name, switch, window state and folder, yet
  // own.desktop must be marked: the command line decides, arguments included.
  list.entries = {{"Mine", bin() + "/user-own --verbose", "Off", "Min", ""},
                  {"Other", bin() + "/user-own", "On", "Max", ""}};
  std::vector<std::string> marked;
  for (const ImportableEntry& imported : kavelto::ReadDesktopStartup(list).entries)
    if (imported.inList) marked.push_back(imported.source.fileName);
  EXPECT_EQ(marked, std::vector<std::string>{"own.desktop"});
  for (const ImportableEntry& imported : kavelto::ReadDesktopStartup().entries) EXPECT_FALSE(imported.inList);
}

TEST_F(DesktopImportFromFolders, LeaveKaveltosOwnEntryOut) {
  // The copied content is importable under its own name, so the file name is what tells the two
  // apart. The count of 4 below shows that own.desktop itself is still listed.
  fs::copy_file(kFixture / "user/autostart/own.desktop", user("kavelto.desktop"));
  const kavelto::DesktopStartup startup = kavelto::ReadDesktopStartup();
  for (const ImportableEntry& imported : startup.entries)
    EXPECT_NE(imported.source.fileName, "kavelto.desktop");
  EXPECT_EQ(startup.entries.size(), 4u);
}

// Only a save switches them off, and only those the saved list still holds.
TEST_F(DesktopImportFromFolders, SwitchOffTheChosenEntriesOnceTheListHoldingThemIsSaved) {
  kavelto::DesktopStartup startup = kavelto::ReadDesktopStartup();
  ASSERT_EQ(startup.entries.size(), 4u);
  const std::vector<ImportableEntry> chosen{startup.entries[0], startup.entries[1],
                                            startup.entries[2]};  // applet, clock (system), own (user)

  kavelto::ProgramState state;
  state.list.entries.push_back({"Already there", "a.exe", "Off", "Min", ""});
  kavelto::AddImportedEntries(state, chosen);
  // Records the choice in the state and leaves the desktop's files alone, as the second read below
  // confirms.
  kavelto::SwitchOffOnceSaved(state, chosen);
  // One entry was there and three are appended, so the first import lands in row 1.
  ASSERT_EQ(state.list.Count(), 4);
  EXPECT_EQ(state.list.entries[1], chosen[0].entry);
  EXPECT_EQ(state.ConfigChanged, 1);
  EXPECT_EQ(kavelto::ReadDesktopStartup().entries.size(), 4u) << "nothing changes before the save";

  // Row 2 is the clock, after "Already there" and the applet. Its desktop file must stay on, or
  // the clock would start from neither place.
  state.list.entries.erase(state.list.entries.begin() + 2);  // clock removed again before the save
  // The returned names are failures. The removed clock is not one, and its request is dropped with
  // the rest, so a later save does not bring it back.
  EXPECT_TRUE(kavelto::SwitchOffSavedEntries(state).empty());
  EXPECT_TRUE(state.pendingSwitchOffs.empty());
  std::vector<std::string> left;
  for (const ImportableEntry& imported : kavelto::ReadDesktopStartup().entries)
    left.push_back(imported.source.fileName);
  // The clock left the list before the save and percent was not chosen, so the desktop still
  // starts both.
  EXPECT_EQ(left, (std::vector<std::string>{"clock.desktop", "percent.desktop"}));
  // The applet came from a system folder. It is switched off by a file of the same name in the
  // user's folder that carries Hidden and keeps Exec, while the system's file stays in place.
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
  kavelto::ProgramState state;
  // Both must be in the list: an entry the list does not hold is passed over and would not be
  // reported as a failure. The second one succeeds, so only the first is named.
  kavelto::AddImportedEntries(state, {startup.entries[0], startup.entries[1]});
  kavelto::SwitchOffOnceSaved(state, {startup.entries[0], startup.entries[1]});
  EXPECT_EQ(kavelto::SwitchOffSavedEntries(state), std::vector<std::string>{"Applet réseau"});
}

}  // namespace
