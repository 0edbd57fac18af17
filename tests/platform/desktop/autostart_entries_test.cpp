/*
 * Runs ReadAutostartEntries over folders of .desktop files and checks which entries come back, in
 * what order and with what fields. The folders reach the reader through XDG_CONFIG_HOME and
 * XDG_CONFIG_DIRS, not as arguments, so the tests set both before a scan and unset them
 * afterwards. The tests on the class use the fixture tree, while the last one writes its own files
 * to a temporary folder, as its results hang on files beside the autostart folder. Expected lists
 * are in file name order, and some checks read entries[0] on the strength of that.
 */
#include "platform/desktop/autostart_entries.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

const fs::path kFixture = KAVELTO_AUTOSTART_FIXTURE;

// The user's folder and two system folders, the first of which comes first.
class AutostartEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", (kFixture / "user").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", ((kFixture / "system").string() + ":" + (kFixture / "vendor").string()).c_str(),
           1);
  }
  // Runs even after a failed ASSERT, so the folders do not stay set for later tests in the same
  // process.
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CONFIG_DIRS");
  }

  // Keeps the order of the scan, so comparing the names checks the sorting too.
  static Words FileNames(const platform::AutostartScan& scan) {
    Words names;
    for (const auto& entry : scan.entries) names.push_back(entry.fileName);
    return names;
  }
};

TEST_F(AutostartEntries, KeepWhatStartsOnTheCurrentDesktopAndCountBadFiles) {
  const Words everywhere{"applet.desktop", "clock.desktop", "notes.desktop", "own.desktop",
                         "percent.desktop"};
  const auto with = [&everywhere](std::initializer_list<const char*> more) {
    Words names = everywhere;
    names.insert(names.end(), more.begin(), more.end());
    // The added names must land where the scan puts them: not-xfce.desktop goes before
    // notes.desktop, since '-' sorts before 'e'.
    std::sort(names.begin(), names.end());
    return names;
  };
  // An empty desktop name still gets not-xfce.desktop but not gnome-only.desktop, and KDE gets
  // neither. In "ubuntu:GNOME" one part of the colon-separated list is enough.
  const struct {
    const char* desktop;
    Words names;
  } rows[] = {
      {"XFCE", everywhere},
      {"KDE", everywhere},
      {"", with({"not-xfce.desktop"})},
      {"ubuntu:GNOME", with({"gnome-only.desktop", "not-xfce.desktop"})},
      {"Unity", with({"gnome-only.desktop", "not-xfce.desktop"})},
  };
  for (const auto& row : rows) {
    const auto scan = platform::ReadAutostartEntries(row.desktop, "C");
    EXPECT_EQ(FileNames(scan), row.names) << row.desktop;
    // The count is the same on all these desktops.
    EXPECT_EQ(scan.badFiles, 4) << row.desktop;  // broken-key, latin1, no-exec, unclosed
  }
}

TEST_F(AutostartEntries, TakeNameCommandAndFolderFromTheFileThatCounts) {
  const auto scan = platform::ReadAutostartEntries("XFCE", "fr_FR.UTF-8");
  // Must stop the test on a mismatch, as the loop below indexes expected, which has five rows, by
  // the position in the scan.
  ASSERT_EQ(scan.entries.size(), 5u);
  const struct {
    const char* name;
    Words words;
    const char* folder;
    fs::path file;
  } expected[] = {
      {"Applet réseau", {"net-applet", "--sm-disable"}, "", kFixture / "system/autostart/applet.desktop"},
      {"Clock and Calendar",
       {"sh", "-c", "sleep 3; exec clock --tray", "Clock and Calendar"},  // %i without an icon, %c
       "",
       kFixture / "system/autostart/clock.desktop"},
      {"Note Taker",
       {"/opt/Note Taker/bin/notes", "--geometry", "800 x 600", "--cost", "$5"},
       "/opt/Note Taker",
       kFixture / "system/autostart/notes.desktop"},
      {"User's Own", {"user-own", "--verbose"}, "", kFixture / "user/autostart/own.desktop"},
      {"Battery at 100%",
       {"battery-notify", "--below=10%", "--file="},
       "",
       kFixture / "system/autostart/percent.desktop"},
  };
  for (std::size_t i = 0; i < scan.entries.size(); ++i) {
    const auto& entry = scan.entries[i];
    EXPECT_EQ(entry.name, expected[i].name);
    EXPECT_EQ(entry.execWords, expected[i].words) << entry.fileName;
    EXPECT_EQ(entry.workingDirectory, expected[i].folder) << entry.fileName;
    // The full path tells which of the folders the entry was taken from.
    EXPECT_EQ(entry.file, expected[i].file) << entry.fileName;
  }
  EXPECT_EQ(platform::ReadAutostartEntries("XFCE", "C").entries[0].name, "Network Applet");
  EXPECT_EQ(platform::ReadAutostartEntries("XFCE", "fr_CA").entries[0].name, "Applet du réseau");
}

TEST_F(AutostartEntries, AreNoneWhenNoFolderExists) {
  // Replaces what SetUp set; TearDown still clears it. A missing folder yields no entries and is
  // not counted as a bad file.
  setenv("XDG_CONFIG_HOME", (kFixture / "missing").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (kFixture / "missing-too").c_str(), 1);
  const auto scan = platform::ReadAutostartEntries("XFCE", "C");
  EXPECT_TRUE(scan.entries.empty());
  EXPECT_EQ(scan.badFiles, 0);
}

}  // namespace

// What the desktop would not start is not offered; a condition only the desktop
// can tell is marked.
TEST(AutostartConditions, OfferOnlyWhatThisDesktopStarts) {
  // A writable array, because mkdtemp puts the final name in place of the X's.
  char folder[] = "/tmp/kavelto-autostart-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  const fs::path root = folder;
  fs::create_directories(root / "config/autostart");
  // Conditions name this file relative to the config folder, not to autostart. It is empty because
  // only its existence matters.
  std::ofstream(root / "config/flag-file") << "";
  std::ofstream(root / "config/kdedrc") << "[General]\nOn=true\nOff=false\n";
  // Name equals the file's stem, so the lists below can identify files by entry name.
  const auto entry = [&root](const std::string& name, const std::string& keys) {
    std::ofstream(root / "config/autostart" / (name + ".desktop"))
        << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=true\n"
        << keys << "\n";
  };
  entry("plain", "");
  entry("hidden-true", "Hidden=true");
  // Left out just like Hidden=true.
  entry("hidden-one", "Hidden=1");
  entry("disabled", "X-GNOME-Autostart-enabled=false");
  entry("enabled", "X-GNOME-Autostart-enabled=true");
  entry("phase", "X-GNOME-Autostart-Phase=Initialization");
  entry("if-exists", "AutostartCondition=if-exists flag-file");
  entry("if-exists-not", "AutostartCondition=if-exists no-such-file");
  entry("unless-exists", "AutostartCondition=unless-exists flag-file");
  // Met under "ubuntu:GNOME" although the case differs.
  entry("if-session", "AutostartCondition=GNOME3 if-session gnome");
  entry("unless-session", "AutostartCondition=GNOME3 unless-session gnome");
  entry("gsettings",
        "AutostartCondition=GSettings org.gnome.desktop.a11y.applications screen-reader-enabled");
  // The last field is the default for a missing key: On=true in kdedrc wins over false here,
  // Off=false wins over true in kde-off, and kde-default falls back to false and is left out.
  entry("kde-on", "X-KDE-autostart-condition=kdedrc:General:On:false");
  entry("kde-off", "X-KDE-autostart-condition=kdedrc:General:Off:true");
  entry("kde-default", "X-KDE-autostart-condition=kdedrc:General:Missing:false");
  entry("delayed", "X-MATE-Autostart-Delay=5");
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  // A folder that does not exist keeps the machine's own system entries out of the scan.
  setenv("XDG_CONFIG_DIRS", (root / "none").c_str(), 1);

  const auto scan = platform::ReadAutostartEntries("ubuntu:GNOME", "C");
  Words offered, unknown;
  for (const auto& found : scan.entries) {
    offered.push_back(found.name);
    if (found.conditionUnknown) unknown.push_back(found.name);
  }
  EXPECT_EQ(offered,
            (Words{"delayed", "enabled", "gsettings", "if-exists", "if-session", "kde-on", "plain"}));
  EXPECT_EQ(unknown, Words{"gsettings"});
  // Entry 0 is "delayed", the first by file name; the delay is kept as text.
  EXPECT_EQ(scan.entries[0].delay, "5");
  // No fixture class cleans up here, so the test does it itself.
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_CONFIG_DIRS");
  fs::remove_all(root);
}
