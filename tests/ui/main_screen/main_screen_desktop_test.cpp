// The main window's commands for the desktop session: starting with it and
// taking over its start-up entries.

#include <stdlib.h>

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "app/ui/desktop_import/frm_desktop_import.h"
#include "platform/desktop/desktop_entry_file.h"
#include "tests/ui/main_screen/main_screen_fixture.h"

namespace kavelto {
namespace {

namespace fs = std::filesystem;
using testing::MainScreenTest;

// The build passes this path in as a macro. Tests work on copies made by DesktopFolders, so the
// checked-in entries stay as they are.
const fs::path kFixture = KAVELTO_AUTOSTART_FIXTURE;

// Runs act on the next FrmDesktopImport once it is open.
template <typename Act>
void WhenImportOpens(QObject* owner, Act act) {
  // The import dialog is modal, so the trigger that opens it does not return until it closes. This
  // timer fires inside the dialog's own event loop, which is why it has to be set up before the
  // trigger.
  auto* poll = new QTimer(owner);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    // With no modal window, or one of another type, the cast gives null and the timer simply tries
    // again 5 ms later.
    if (auto* dialog = qobject_cast<FrmDesktopImport*>(QApplication::activeModalWidget())) {
      // Stopped before act runs, since act may process events and would otherwise be called a
      // second time. The timer is deleted later, not at once, because this code still runs inside
      // its own timeout signal.
      poll->stop();
      poll->deleteLater();
      act(dialog);
    }
  });
  poll->start(5);
}

// Points the session's autostart folders, PATH and HOME into the temporary directory, so that a
// test reads and writes no start-up entry of the account running it. The window is a member and
// already built when SetUp runs, so only what is read afterwards sees these values.
class MainScreenDesktopTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    setenv("XDG_CONFIG_HOME", windowsDir.file("config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", windowsDir.file("etc-xdg").c_str(), 1);
    // Desktop name and locale are pinned so that the results do not depend on the session in which
    // the tests are run.
    setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
    setenv("LC_ALL", "C", 1);
    // The entries' programs, and a home folder for them to run in.
    fs::create_directories(windowsDir.file("bin"));
    fs::create_directories(windowsDir.file("home"));
    for (const char* name : {"net-applet", "user-own", "battery-notify"}) {
      std::ofstream(windowsDir.file("bin") / name) << "#!/bin/sh\n";
      // A newly written file has no execute permission, and these scripts have to pass as programs
      // that can be started.
      fs::permissions(windowsDir.file("bin") / name, fs::perms::owner_all);
    }
    // Saved before the lines below replace them; TearDown puts both back for the tests that follow
    // in this process.
    previousPath_ = std::getenv("PATH");
    previousHome_ = std::getenv("HOME");
    // The scripts' folder goes in front of the old path, so that they win over installed programs
    // of the same name while the rest of the path keeps working.
    setenv("PATH", (bin() + ":" + previousPath_).c_str(), 1);
    setenv("HOME", windowsDir.file("home").c_str(), 1);
  }
  void TearDown() override {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP", "LC_ALL"})
      unsetenv(name);
    setenv("PATH", previousPath_.c_str(), 1);
    setenv("HOME", previousHome_.c_str(), 1);
    MainScreenTest::TearDown();
  }
  std::string bin() const { return windowsDir.file("bin").string(); }
  std::string previousPath_, previousHome_;
  fs::path userEntry(const std::string& name) const { return windowsDir.file("config/autostart") / name; }
  fs::path systemEntry(const std::string& name) const { return windowsDir.file("etc-xdg/autostart") / name; }
  // Creates only the missing parent folders and replaces a file that is already there.
  void WriteEntry(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // The fixture's user folder and its first system folder.
  void DesktopFolders() {
    // A recursive copy throws when a target file already exists, so a test that calls this more
    // than once must remove both folders in between.
    fs::copy(kFixture / "user", windowsDir.file("config"), fs::copy_options::recursive);
    fs::copy(kFixture / "system", windowsDir.file("etc-xdg"), fs::copy_options::recursive);
  }
  std::vector<std::string> Descriptions() const {
    std::vector<std::string> names;
    for (const auto& entry : state.list.entries) names.push_back(entry.ProgramDescription);
    return names;
  }
  // Also false when the file is missing or cannot be read. A false result therefore does not show
  // that the entry exists; tests check that separately where it matters.
  bool Hidden(const fs::path& file) const {
    const auto entry = platform::DesktopEntryFile::Read(file);
    return entry && entry->Boolean("Desktop Entry", "Hidden");
  }
};

TEST_F(MainScreenDesktopTest, TheMenusOfferTheDesktopCommandsInBothLanguages) {
  Load();
  EXPECT_TRUE(window.menus.MnuList->actions().contains(window.menus.MnuImportDesktop));
  EXPECT_TRUE(window.menus.MnuOption->actions().contains(window.menus.MnuSessionStart));
  EXPECT_TRUE(window.menus.MnuSessionStart->isCheckable());
  EXPECT_EQ(window.menus.MnuImportDesktop->text(), "&Import desktop start-up entries ...");
  EXPECT_EQ(window.menus.MnuSessionStart->text(), "Start &with the desktop session");
  EXPECT_EQ(window.menus.MnuSkipRunning->text(), "S&kip programs already running");
  // The same action objects are read again afterwards: a language change replaces their texts in
  // place, including the & that marks the access key.
  window.SetFrench();
  EXPECT_EQ(window.menus.MnuImportDesktop->text(), "&Importer les entrées de démarrage du bureau ...");
  EXPECT_EQ(window.menus.MnuSessionStart->text(), "Démarrer avec la session du &bureau");
  EXPECT_EQ(window.menus.MnuSkipRunning->text(), "&Ignorer les programmes déjà lancés");
}

TEST_F(MainScreenDesktopTest, SkipRunningIsAnOptionOffByDefault) {
  Load();
  EXPECT_TRUE(window.menus.MnuSkipRunning->isCheckable());
  EXPECT_FALSE(window.menus.MnuSkipRunning->isChecked());
  window.menus.MnuSkipRunning->trigger();
  EXPECT_EQ(state.settings.SkipRunningPrograms, 1);
  EXPECT_EQ(state.ConfigChanged, 1);
}

TEST_F(MainScreenDesktopTest, SkipRunningShowsTheStoredOption) {
  // Written before Load, because loading is what reads the stored options. Starting from 1 also
  // shows that the command toggles: the trigger below brings the value back to 0.
  WriteWindowsFile("win.ini", "[Trellon]\r\nSkipRunningPrograms=1\r\n");
  Load();
  EXPECT_TRUE(window.menus.MnuSkipRunning->isChecked());
  window.menus.MnuSkipRunning->trigger();
  EXPECT_EQ(state.settings.SkipRunningPrograms, 0);
}

TEST_F(MainScreenDesktopTest, StartWithTheSessionWritesAndRemovesTheUsersEntry) {
  Load();
  EXPECT_FALSE(window.menus.MnuSessionStart->isChecked());
  window.menus.MnuSessionStart->trigger();
  EXPECT_TRUE(window.menus.MnuSessionStart->isChecked());
  const auto entry = platform::DesktopEntryFile::Read(userEntry("kavelto.desktop"));
  ASSERT_TRUE(entry);
  // This test program is not on the PATH: the entry names it by its path.
  EXPECT_EQ(entry->String("Desktop Entry", "Exec"), fs::read_symlink("/proc/self/exe").string());
  EXPECT_EQ(state.ConfigChanged, 0) << "the folder is the setting; nothing waits to be saved";

  // With no system entry of this name there is nothing to override, so switching off deletes the
  // user's file instead of leaving a hidden one.
  window.menus.MnuSessionStart->trigger();
  EXPECT_FALSE(window.menus.MnuSessionStart->isChecked());
  EXPECT_FALSE(fs::exists(userEntry("kavelto.desktop")));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainScreenDesktopTest, TheMarkShowsWhatTheFolderSaysAtStartAndWhenTheMenuOpens) {
  // Only the system folder holds an entry here, and that alone is enough for the mark to be set.
  WriteEntry(systemEntry("kavelto.desktop"),
             "[Desktop Entry]\nType=Application\nName=Kavelto\nExec=kavelto\n");
  Load();
  EXPECT_TRUE(window.menus.MnuSessionStart->isChecked());

  window.menus.MnuSessionStart->trigger();  // off: the user's hidden copy overrides the system's entry
  EXPECT_FALSE(window.menus.MnuSessionStart->isChecked());
  EXPECT_TRUE(Hidden(userEntry("kavelto.desktop")));
  EXPECT_TRUE(fs::exists(systemEntry("kavelto.desktop")));

  fs::remove(userEntry("kavelto.desktop"));  // changed behind the program's back
  // Stands in for opening the menu. With the hidden copy gone the system's entry counts again, so
  // the mark must come back without any command being run.
  emit window.menus.MnuOption->aboutToShow();
  EXPECT_TRUE(window.menus.MnuSessionStart->isChecked());
}

TEST_F(MainScreenDesktopTest, AFolderThatCannotBeWrittenIsToldAndTheMarkStaysOff) {
  // A plain file now stands where the config folder belongs, so no autostart folder can be created
  // below it. Unlike removed permissions, this also fails for a root user.
  WriteEntry(windowsDir.file("config"), "a file where the folder should be");
  Load();
  dialogs.answers = {Answer::Ok};
  window.menus.MnuSessionStart->trigger();
  EXPECT_FALSE(window.menus.MnuSessionStart->isChecked());
  ASSERT_EQ(ShownTexts(), std::vector<std::string>{"The desktop's start-up folder could not be changed."});
  EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
}

// The desktop keeps starting the chosen entries until the list holding them is
// saved: a list left unsaved loses no program.
TEST_F(MainScreenDesktopTest, ImportAddsTheTickedEntriesAndSwitchesThemOffOnceSavedWhenAgreed) {
  Load();
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
    // Each round needs fresh folders: the copy would fail on files left from the round before, and
    // hidden entries from an earlier Yes would change what is offered.
    fs::remove_all(windowsDir.file("config"));
    fs::remove_all(windowsDir.file("etc-xdg"));
    DesktopFolders();
    ShowEntries({{"Mine", "mine.exe", "On", "Min", ""}});
    dialogs.shown.clear();
    dialogs.answers = {answer};
    std::vector<std::string> offered;
    QString skipped, delays;
    // Capturing the locals by reference works because the trigger below returns only after the
    // dialog has closed, while they are all still in scope.
    WhenImportOpens(&window, [&](FrmDesktopImport* dialog) {
      for (QCheckBox* box : dialog->ChkEntries) {
        offered.push_back(box->text().toStdString());
        EXPECT_TRUE(box->isChecked());
      }
      // Read while the dialog is open, since a label in a closed window counts as not visible. A
      // hidden label is recorded as an empty string.
      skipped = dialog->LblSkipped->isVisible() ? dialog->LblSkipped->text() : QString();
      delays = dialog->LblDelays->isVisible() ? dialog->LblDelays->text() : QString();
      dialog->ChkEntries[1]->setChecked(false);  // Clock and Calendar stays with the desktop
      dialog->CmdOk->click();
    });
    window.menus.MnuImportDesktop->trigger();

    EXPECT_EQ(offered, (std::vector<std::string>{"Network Applet", "Clock and Calendar", "User's Own",
                                                 "Battery at 100%"}));
    EXPECT_EQ(skipped,
              "Start-up files skipped (unreadable, or nothing Kavelto can start): 5\n"
              "Note Taker: its working directory does not exist");
    EXPECT_EQ(delays, QString()) << "the list keeps the desktop's delay";
    EXPECT_EQ(Descriptions(),
              (std::vector<std::string>{"Mine", "Network Applet", "User's Own", "Battery at 100%"}));
    // Row 0 is the entry that was there before, so row 1 is the first imported one. Its command
    // names the program by its full path in the test's bin folder.
    EXPECT_EQ(window.controls.List2->Text(1).toStdString(), bin() + "/net-applet --sm-disable");
    EXPECT_EQ(state.list.entries[1].conditions.delaySeconds, 2);
    EXPECT_EQ(state.ConfigChanged, 1);
    // The question comes during the import, but the answer takes effect only at the save further
    // down.
    ASSERT_EQ(ShownTexts(),
              std::vector<std::string>{
                  "The chosen programs are now in the list.\r\nSwitch them off in the desktop's "
                  "own start-up once the list is saved, so that each starts only once?"});
    EXPECT_EQ(dialogs.shown[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_FALSE(fs::exists(userEntry("applet.desktop"))) << "nothing changes before the save";

    window.controls.Save->click();
    EXPECT_EQ(state.ConfigChanged, 0);
    const bool switchedOff = answer == Answer::Yes;
    // After No the user's copy is absent or not hidden, and Hidden gives false for both; after Yes
    // it must be true.
    EXPECT_EQ(Hidden(userEntry("applet.desktop")), switchedOff);
    EXPECT_EQ(Hidden(userEntry("own.desktop")), switchedOff);
    EXPECT_EQ(Hidden(userEntry("percent.desktop")), switchedOff);
    // Unticked in the dialog, so this entry is left alone in both rounds, even when the answer is
    // Yes.
    EXPECT_FALSE(fs::exists(userEntry("clock.desktop")));
    // Switching off works through the user's copy; the system's own file stays unchanged.
    EXPECT_FALSE(Hidden(systemEntry("applet.desktop")));
    EXPECT_EQ(dialogs.shown.size(), 1u);
  }
}

TEST_F(MainScreenDesktopTest, WhatTheListAlreadyStartsIsOfferedUnticked) {
  DesktopFolders();
  // The command equals the one the import gives for the network applet, while the description
  // differs from "Network Applet". The entry is thus recognised without its description matching.
  ShowEntries({{"Applet", bin() + "/net-applet --sm-disable", "On", "Max", ""}});
  dialogs.answers = {Answer::No};
  std::vector<bool> ticked;
  WhenImportOpens(&window, [&](FrmDesktopImport* dialog) {
    for (QCheckBox* box : dialog->ChkEntries) ticked.push_back(box->isChecked());
    dialog->CmdOk->click();
  });
  window.menus.MnuImportDesktop->trigger();
  EXPECT_EQ(ticked, (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(Descriptions(),
            (std::vector<std::string>{"Applet", "Clock and Calendar", "User's Own", "Battery at 100%"}));
}

TEST_F(MainScreenDesktopTest, CancelAddsNothingAndNoEntriesIsTold) {
  DesktopFolders();
  ShowEntries({});
  WhenImportOpens(&window, [](FrmDesktopImport* dialog) { dialog->CmdCancel->click(); });
  window.menus.MnuImportDesktop->trigger();
  EXPECT_TRUE(state.list.entries.empty());
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(state.ConfigChanged, 0);

  // With both folders gone there is nothing to offer. No import dialog opens, so no
  // WhenImportOpens is needed, only an answer for the message box.
  fs::remove_all(windowsDir.file("config"));
  fs::remove_all(windowsDir.file("etc-xdg"));
  window.SetFrench();
  dialogs.answers = {Answer::Ok};
  window.menus.MnuImportDesktop->trigger();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{
                              "Le bureau ne lance aucun programme qui puisse être ajouté à la liste."});
  EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONINFORMATION);
}

}  // namespace
}  // namespace kavelto
