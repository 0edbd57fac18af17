/*
 * Drives StartupSequence through starts, a reload by Open and the ways of leaving, against a real
 * win.ini and start-up files in a temporary Windows directory. Dialogs are answered from a script,
 * and the view and the hooks write into one list of steps, so the order of password, countdown and
 * run can be compared. Ending the program becomes an exception that the tests catch. A start is
 * entered through OnLoad, or through DetermineStartupFile and then LoadConfiguration for the load
 * alone. Tests that loop over rows reuse one state, so each row resets what the one before left.
 */
#include "app/launch/startup_sequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/startlist/file_commands.h"
#include "app/startlist/startup_file.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"
#include "platform/profile/profile.h"
#include "platform/system/end_program.h"
#include "platform/system/instance.h"
#include "platform/system/windows_directory.h"
#include "tests/launch/fake_startup_view.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/unprivileged_run.h"

namespace kavelto {
namespace {

using testing::FakeStartupView;
using testing::ScriptedDialogs;

// Thrown in place of ending the process: it unwinds out of the sequence, so nothing after the
// point of ending runs and the test can look at what was left.
struct ProgramEnded {
  int code;
};

// The default "(missing)" tells an absent key from one stored with an empty value; a test that
// expects nothing to have been written relies on it.
std::string Stored(std::string_view key) {
  return platform::GetPrivateProfileString("Trellon", key, "(missing)", 255, "win.ini");
}

// An ASSERT needs a function that returns void, and it leaves only this function: after a failed
// write the test is marked as failed but its body goes on.
void Store(std::string_view key, std::string_view value) {
  ASSERT_TRUE(platform::WritePrivateProfileString("Trellon", key, value, "win.ini"));
}

// A start-up file whose entries have descriptions only.
void WriteStartupFile(const std::filesystem::path& path, const std::vector<std::string>& descriptions) {
  // Entries are numbered from 0: "A" and "B" give File0=A and File1=B below the header. An empty
  // vector still makes a file, with the header alone, which is another case than no file at all.
  std::string text = "[ProgramDescription]\r\n";
  for (std::size_t i = 0; i < descriptions.size(); ++i) {
    text += "File" + std::to_string(i) + "=" + descriptions[i] + "\r\n";
  }
  testing::WriteFileBytes(path, text);
}

// GoogleTest builds a new fixture for each test, so state, answers and recorded steps carry over
// only between the rows of one test.
class StartupSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetEndProgramHandler([](int code) { throw ProgramEnded{code}; });
  }
  // The handler is set through a free function and not held by the fixture, so it is taken off
  // here; otherwise it would outlast the test.
  void TearDown() override { platform::SetEndProgramHandler({}); }

  // Runs step and tells whether it ended the program.
  template <class Step>
  bool Ends(Step step) {
    // Only ProgramEnded is caught. Another exception passes through and fails the test instead of
    // counting as an end.
    try {
      step();
      return false;
    } catch (const ProgramEnded&) {
      return true;
    }
  }

  // The state after a start-up whose default file lists the given entries.
  void StartWith(const std::vector<std::string>& descriptions) {
    // The file must be there before OnLoad, which reads the list during the call. It has to be
    // named default.stp, the name a start picks when win.ini holds no other.
    WriteStartupFile(windir.file("default.stp"), descriptions);
    sequence.OnLoad();
  }

  // What the user was asked, by title.
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& shown : dialogs.shown) titles.push_back(shown.title);
    return titles;
  }

  // The order of these members matters: they are built from top to bottom, and view and sequence
  // are given references to members above them. They are destroyed in reverse, so the sequence
  // goes before what it refers to.
  testing::FreshPlatformState fresh;
  testing::TempWindowsDir windir;
  ProgramState state;
  FakeStartupView view{state};
  ScriptedDialogs dialogs;
  // Both hooks only log their names, so no password is read and no program is started. They share
  // view.steps with the view's own VerifyPassword and RunCountdown, which gives one order across
  // both.
  StartupSequence sequence{
      state,
      view,
      dialogs,
      {[this] { view.steps.push_back("LoadPassword"); }, [this] { view.steps.push_back("RunStartupList"); }}};
};

TEST_F(StartupSequenceTest, FirstStartShowsAnEmptyListOfDefaultStp) {
  sequence.OnLoad();
  const std::string defaultFile = platform::GetWindowsDirectory() + "\\default.stp";
  EXPECT_EQ(Stored("Default File"), defaultFile);
  EXPECT_EQ(state.CurrentStartupFile, defaultFile);
  // The screen is compared as a whole, so a second load or a second read of settings or list fails
  // the test as surely as a wrong title. The title shows the path in lower case, while the stored
  // path keeps its case.
  const StartupScreen expected{.shown = true,
                               .version = kVersionText,
                               .loads = 1,
                               .busy = false,
                               .settingsReads = 1,
                               .language = Language::USEnglish,
                               .title = "Kavelto - " + platform::LCase(defaultFile),
                               .listReads = 1};
  EXPECT_EQ(view.screen, expected);
  EXPECT_EQ(view.steps, std::vector<std::string>{"LoadPassword"});  // no password, no countdown, no run
  EXPECT_TRUE(dialogs.shown.empty());
  // Taken while the settings were read: the load flag is 1 then and back at 0 once OnLoad returns.
  EXPECT_EQ(view.loadInProgressAtSettings, 1);
  EXPECT_EQ(view.confirmDeleteAtSettings, 1);
  EXPECT_EQ(view.listShown, 0);
  EXPECT_EQ(state.LoadInProgress, 0);
  EXPECT_EQ(state.settings.AutoTimeOut, 5);
  EXPECT_EQ(state.settings.ConfirmExit, 1);
  EXPECT_EQ(state.language, Language::USEnglish);
  EXPECT_EQ(state.ProgramDirectory, platform::ExecutableDirectory());
  // The start also moves to the drive of the program's own directory; the drive letter is the
  // first character of that path.
  EXPECT_EQ(platform::CurrentDrive(), platform::ExecutableDirectory()[0]);
  EXPECT_EQ(state.SettingsFile, "win.ini");
}

// A Windows directory that cannot be written is told once, naming the folder,
// before the load; the start goes on.
TEST_F(StartupSequenceTest, AReadOnlyWindowsDirectoryIsToldOnceAtStart) {
  // The warning comes before the load and is still expected in French, so the language has to be
  // taken from win.ini ahead of both.
  Store("Language", "FR");
  // Permission bits do not hold back root, so with root's rights the folder would stay writable
  // and no warning would come.
  testing::RunAsUnprivileged(windir.host(), [&] {
    using std::filesystem::perms;
    // Read and execute let the start list the folder and open files in it, but not create any.
    std::filesystem::permissions(windir.host(), perms::owner_read | perms::owner_exec);
    dialogs.answers = {Answer::Ok};
    sequence.OnLoad();
    // Given back before the first ASSERT, which would leave the lambda at once and the folder
    // read-only.
    std::filesystem::permissions(windir.host(), perms::owner_all);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "Le répertoire Windows est protégé en écriture : " + platform::GetWindowsDirectory() +
                  "\rParamètres et listes de lancement ne pourront pas y être sauvegardés");
    EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(dialogs.shown[0].title, kApplicationTitle);
    EXPECT_EQ(state.language, Language::French);
    EXPECT_EQ(view.screen.listReads, 1);  // the load went on
    EXPECT_FALSE(view.screen.busy);
  });
}

TEST_F(StartupSequenceTest, SecondCopyTellsAndEndsAtOnce) {
  // The pipe is a handshake: the child takes the lock first and then writes one byte, and the
  // parent's read blocks until that byte comes. OnLoad therefore meets a lock that is already
  // held, without any sleep.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    const char taken = platform::AcquireInstanceLock() ? 'y' : 'n';
    (void)!write(ready[1], &taken, 1);
    // The child has to stay alive to be the running first copy. Should pause return, _exit ends it
    // without running destructors, so it cannot clean up the temporary directory the parent still
    // uses.
    pause();
    _exit(0);
  }
  char taken = 0;
  ASSERT_EQ(read(ready[0], &taken, 1), 1);
  ASSERT_EQ(taken, 'y');

  dialogs.answers = {Answer::Ok};
  EXPECT_TRUE(Ends([this] { sequence.OnLoad(); }));
  // The child is killed and reaped before the ASSERT below, which could return early and leave it
  // waiting in pause.
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);

  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Trellon already running");
  EXPECT_EQ(dialogs.shown[0].style, MB_OK);
  EXPECT_EQ(dialogs.shown[0].title, kApplicationTitle);
  EXPECT_EQ(view.screen, StartupScreen{});
  // The second copy has to end before it chooses a start-up file, so the key was never written.
  EXPECT_EQ(Stored("Default File"), "(missing)");
}

// A Windows directory that others may write is refused before anything is
// read, written or shown, with the reason.
TEST_F(StartupSequenceTest, AnUntrustedWindowsDirectoryIsRefusedAtOnce) {
  // Mode 0777 gives write access to group and others, which is what the start has to refuse.
  std::filesystem::permissions(windir.host(), std::filesystem::perms::all);
  dialogs.answers.push_back(Answer::Ok);
  EXPECT_TRUE(Ends([this] { sequence.OnLoad(); }));
  // Taken back before the checks, so that an early return from the ASSERT does not leave the
  // folder open to others.
  std::filesystem::permissions(windir.host(), std::filesystem::perms::owner_all);

  ASSERT_EQ(dialogs.shown.size(), 1u);
  // rfind with position 0 can match only at the start, so this tests the prefix; what follows the
  // folder's name is left open.
  EXPECT_EQ(
      dialogs.shown[0].text.rfind("Bad permissions on the Windows directory " + windir.host().string(), 0),
      0u)
      << dialogs.shown[0].text;
  EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONSTOP);
  EXPECT_EQ(view.screen, StartupScreen{});
  EXPECT_TRUE(std::filesystem::is_empty(windir.host())) << "no lock and no fresh files";
}

// Two conditions act independently: Security decides on LoadPassword and VerifyPassword, the first
// description on the countdown. A list of one empty description counts as 1 entry but, like an
// empty list, brings no countdown. The run follows only a countdown that was not cancelled.
TEST_F(StartupSequenceTest, PasswordComesFirstThenCountdownAndRunForANonEmptyList) {
  const struct {
    const char* name;
    std::vector<std::string> list;
    const char* security;
    bool cancelled;
    std::vector<std::string> steps;
  } rows[] = {
      {"empty list", {}, "Disabled", false, {}},
      {"empty first description", {""}, "Disabled", false, {}},
      {"empty list, protected", {}, "Enabled", false, {"LoadPassword", "VerifyPassword"}},
      {"cancelled", {"A", "B"}, "Disabled", true, {"RunCountdown"}},
      {"ran out", {"A"}, "Disabled", false, {"RunCountdown", "RunStartupList"}},
      {"protected, ran out",
       {"A"},
       "Enabled",
       false,
       {"LoadPassword", "VerifyPassword", "RunCountdown", "RunStartupList"}},
  };
  for (const auto& row : rows) {
    // Written for each row, "Disabled" too, since win.ini keeps the "Enabled" of an earlier row.
    Store("Security", row.security);
    WriteStartupFile(windir.file("default.stp"), row.list);
    state.list.entries.clear();
    view.steps.clear();
    view.countdownCancelled = row.cancelled;
    // Has to come first: it sets the path in state that LoadConfiguration then reads.
    DetermineStartupFile(state);
    sequence.LoadConfiguration();
    EXPECT_FALSE(view.screen.busy) << row.name;
    // The settings' read loads the password too.
    std::vector<std::string> steps{"LoadPassword"};
    steps.insert(steps.end(), row.steps.begin(), row.steps.end());
    EXPECT_EQ(view.steps, steps) << row.name;
    EXPECT_EQ(state.list.Count(), static_cast<int>(row.list.size())) << row.name;
  }
}

TEST_F(StartupSequenceTest, FailedLoadIsToldAndSkipsCountdownButNotThePassword) {
  // IndValue in the message depends on the part that fails: 0 for the settings, 2 for the list,
  // here with a file of two entries.
  const struct {
    FakeStartupView::Part failingPart;
    int indValue;
  } rows[] = {{FakeStartupView::Part::Settings, 0}, {FakeStartupView::Part::List, 2}};
  for (const auto& row : rows) {
    Store("Security", "Enabled");
    WriteStartupFile(windir.file("default.stp"), {"A", "B"});
    state.list.entries.clear();
    view.steps.clear();
    dialogs.shown.clear();
    dialogs.answers = {Answer::Ok};
    view.failingPart = row.failingPart;
    DetermineStartupFile(state);
    sequence.LoadConfiguration();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "Unexpected error 13\rPermission denied - IndValue = " + std::to_string(row.indValue));
    EXPECT_EQ(dialogs.shown[0].style, MB_OK);
    EXPECT_EQ(dialogs.shown[0].title, kApplicationTitle);
    EXPECT_FALSE(view.screen.busy) << row.indValue;
    // The first LoadPassword belongs to the settings' read, the other two steps to the protection.
    // The list has entries, so only the failure explains the absent countdown.
    EXPECT_EQ(view.steps, (std::vector<std::string>{"LoadPassword", "LoadPassword", "VerifyPassword"}))
        << row.indValue;
    EXPECT_EQ(state.LoadInProgress, 0);
  }
}

// A failure while a file is read names the file, on a line after the text the
// load failure always shows.
TEST_F(StartupSequenceTest, AFailedLoadNamesTheFileItWasReading) {
  bool passwordReadFails = true;
  StartupHooks hooks;
  hooks.LoadPassword = [&] {
    // std::exchange returns the old value and stores false, so the hook throws on its first call
    // only. The error is 13, the number the message has to show. RunStartupList stays unset, as a
    // failed load must not reach it.
    if (std::exchange(passwordReadFails, false))
      throw std::system_error(std::make_error_code(std::errc::permission_denied));
  };
  // A sequence of its own, because the fixture's hooks are fixed when it is built and never fail.
  StartupSequence failingPassword{state, view, dialogs, hooks};
  WriteStartupFile(windir.file("default.stp"), {"A"});
  dialogs.answers = {Answer::Ok};
  DetermineStartupFile(state);
  failingPassword.LoadConfiguration();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Unexpected error 13\rPermission denied - IndValue = 0\r" +
                                       platform::GetWindowsDirectory() + "\\win.ini");
  EXPECT_EQ(view.steps, std::vector<std::string>{});  // no countdown
}

// A list that is there but cannot be read is told, with its path, instead of
// passing for an empty one; a missing or empty list is still no error.
TEST_F(StartupSequenceTest, AnUnreadableListIsToldWithItsPath) {
  using std::filesystem::perms;
  const std::filesystem::path list = windir.file("default.stp");
  // Expected results turn on whether the file can be read, not on what it holds: a list without
  // entries is told too when its mode forbids reading, since nobody can know that it is empty.
  const struct {
    const char* name;
    std::optional<std::vector<std::string>> entries;  // nullopt: no file
    perms mode;
    bool told;
  } rows[] = {
      {"unreadable", std::vector<std::string>{"A", "B"}, perms::none, true},
      {"unreadable, empty", std::vector<std::string>{}, perms::owner_write, true},
      {"missing", std::nullopt, perms::none, false},
      {"empty", std::vector<std::string>{}, perms::owner_read, false},
  };
  // As root the reads would succeed whatever the mode, and the first two rows would show no
  // message.
  testing::RunAsUnprivileged(windir.host(), [&] {
    for (const auto& row : rows) {
      // Removed and not overwritten: the row before may have left a file without write permission,
      // while removing it needs rights on the folder only.
      std::filesystem::remove(list);
      if (row.entries) {
        WriteStartupFile(list, *row.entries);
        std::filesystem::permissions(list, row.mode);
      }
      state.list.entries.clear();
      dialogs.shown.clear();
      dialogs.answers = {Answer::Ok};
      DetermineStartupFile(state);
      sequence.LoadConfiguration();
      if (!row.told) {
        EXPECT_TRUE(dialogs.shown.empty()) << row.name;
        continue;
      }
      ASSERT_EQ(dialogs.shown.size(), 1u) << row.name;
      EXPECT_EQ(dialogs.shown[0].text,
                "Unexpected error 13\rPermission denied - IndValue = 0\r" + state.CurrentStartupFile)
          << row.name;
      EXPECT_EQ(dialogs.shown[0].title, kApplicationTitle) << row.name;
      EXPECT_EQ(state.list.Count(), 0) << row.name;
    }
  });
}

// A FIFO, or a file that holds no list, in place of the start-up file is told
// the same way: the start runs nothing, and does not wait on the FIFO.
TEST_F(StartupSequenceTest, AListThatIsNoFileOfListsIsToldAndRunsNothing) {
  const std::filesystem::path list = windir.file("default.stp");
  const struct {
    const char* name;
    std::function<void()> make;
    std::string reason;
  } rows[] = {
      {"FIFO", [&] { ASSERT_EQ(mkfifo(list.c_str(), 0600), 0); }, "22\rInvalid argument"},
      {"binary data",
       [&] {
         // The length is given because a std::string made from the bare literal would stop at the
         // NUL: 1 + 3 + 1 + 20 characters make 25. The literal is split after \x7F because the E
         // would otherwise be read as another hex digit. The section header is there, so finding
         // it is not enough to pass for a list.
         testing::WriteFileBytes(list, std::string("\x7F"
                                                   "ELF\0[ProgramDescription]",
                                                   25));
       },
       "61\rNo data available"},
  };
  for (const auto& row : rows) {
    // mkfifo fails if the path exists, and opening a leftover FIFO for writing would block with no
    // reader, so each row starts without the file.
    std::filesystem::remove(list);
    row.make();
    state.list.entries.clear();
    view.steps.clear();
    dialogs.shown.clear();
    dialogs.answers = {Answer::Ok};
    DetermineStartupFile(state);
    sequence.LoadConfiguration();
    ASSERT_EQ(dialogs.shown.size(), 1u) << row.name;
    EXPECT_EQ(dialogs.shown[0].text,
              "Unexpected error " + row.reason + " - IndValue = 0\r" + state.CurrentStartupFile)
        << row.name;
    EXPECT_EQ(view.steps, std::vector<std::string>{"LoadPassword"}) << row.name;  // no countdown, no run
  }
}

TEST_F(StartupSequenceTest, StoredFrenchIsApplied) {
  // One stored value has to reach both the state and the screen, and without a second read of the
  // settings.
  Store("Language", "FR");
  sequence.OnLoad();
  EXPECT_EQ(state.language, Language::French);
  EXPECT_EQ(view.screen.language, Language::French);
  EXPECT_EQ(view.screen.settingsReads, 1);
}

TEST_F(StartupSequenceTest, OpenReloadsSettingsListAndRunsTheNewList) {
  // Cancelled so that the first start does not run list A; the steps are then cleared, and those
  // compared below come from Open alone.
  view.countdownCancelled = true;
  StartWith({"A"});
  state.settings.ConfirmDelete = 0;  // switched off in the menu, not saved
  state.ConfigChanged = 1;
  WriteStartupFile(windir.file("other.stp"), {"X", "Y", "Z"});
  // Written in capitals although the file on disk is other.stp: DOS names ignore case, so the file
  // must still be found, and the caption shows the path in lower case.
  const std::string other = platform::GetWindowsDirectory() + "\\OTHER.STP";
  dialogs.answers = {Answer::No};  // do not save the changes
  dialogs.fileNames = {other};
  view.steps.clear();
  view.countdownCancelled = false;
  // Open gets the load as a callback, so a newly opened list goes through the same load, countdown
  // and run as at a start.
  OpenStartupFile(state, dialogs, [this] { sequence.LoadConfiguration(); });

  EXPECT_EQ(Titles(), std::vector<std::string>{"Save Changes made"});
  // The unsaved 0 is gone: the reload took the setting afresh instead of keeping what the menu had
  // changed.
  EXPECT_EQ(state.settings.ConfirmDelete, 1);
  EXPECT_EQ(state.ConfigChanged, 0);
  EXPECT_EQ(state.list.Count(), 3);
  EXPECT_EQ(view.caption, "Kavelto - " + platform::LCase(other));
  EXPECT_EQ(view.steps, (std::vector<std::string>{"LoadPassword", "RunCountdown", "RunStartupList"}));
  // One load from StartWith and one from Open.
  EXPECT_EQ(view.screen.loads, 2);
  EXPECT_EQ(view.screen.listReads, 2);
  EXPECT_EQ(view.listShown, 3);
}

TEST_F(StartupSequenceTest, LeavingAsksAsMuchAsTheSettingsSay) {
  const std::string caption = "Kavelto - c:\\list.stp";
  state.WindowsDirectory = platform::GetWindowsDirectory();
  state.CurrentStartupFile = state.WindowsDirectory + "\\list.stp";
  state.list.entries = {{"A", "a.exe", "On", "Min", ""}};
  // The questions have a fixed order: the close box's own, titled with the caption, then the
  // unsaved changes, then the exit warning. With changes and ConfirmExit 1, the answers Yes, No,
  // Yes pass all three and end the program. The Exit command leaves out the first question. Only a
  // ConfirmExit of 1 brings the warning, so 2 counts as off. The end of the session asks nothing.
  const struct {
    const char* name;
    CloseSource source;  // User for the close box; SessionEnd; Exit command below
    bool exitCommand;
    int confirmExit;
    int configChanged;
    std::vector<Answer> answers;
    std::vector<std::string> asked;
    bool ended;
  } rows[] = {
      {"close, nothing to confirm", CloseSource::User, false, 0, 0, {Answer::Yes}, {caption}, true},
      {"close, confirm exit",
       CloseSource::User,
       false,
       1,
       0,
       {Answer::Yes, Answer::Yes},
       {caption, "Exit Trellon"},
       true},
      {"close, unsaved, confirm exit",
       CloseSource::User,
       false,
       1,
       1,
       {Answer::Yes, Answer::No, Answer::Yes},
       {caption, "Save Changes made", "Exit Trellon"},
       true},
      {"close refused", CloseSource::User, false, 1, 1, {Answer::No}, {caption}, false},
      {"stay at the exit warning",
       CloseSource::User,
       false,
       1,
       0,
       {Answer::Yes, Answer::No},
       {caption, "Exit Trellon"},
       false},
      {"exit command, unsaved", CloseSource::User, true, 0, 1, {Answer::No}, {"Save Changes made"}, true},
      {"exit command, option 2 is off", CloseSource::User, true, 2, 0, {}, {}, true},
      {"session ends", CloseSource::SessionEnd, false, 1, 1, {}, {}, false},
  };
  for (const auto& row : rows) {
    state.settings.ConfirmExit = row.confirmExit;
    state.ConfigChanged = row.configChanged;
    view.caption = caption;
    dialogs.shown.clear();
    dialogs.answers.assign(row.answers.begin(), row.answers.end());
    // An end by exception leaves this variable as it is, so the outcome is checked only for rows
    // that return from OnCloseRequest.
    CloseOutcome outcome = CloseOutcome::KeepOpen;
    const bool ended = Ends([&] {
      if (row.exitCommand)
        sequence.ExitProgram();
      else
        outcome = sequence.OnCloseRequest(row.source);
    });
    EXPECT_EQ(Titles(), row.asked) << row.name;
    EXPECT_EQ(ended, row.ended) << row.name;
    if (!ended && !row.exitCommand) {
      // At the end of the session the sequence answers Close and does not end the program itself;
      // a refused question gives KeepOpen.
      EXPECT_EQ(outcome, row.source == CloseSource::SessionEnd ? CloseOutcome::Close : CloseOutcome::KeepOpen)
          << row.name;
    }
    EXPECT_FALSE(std::filesystem::exists(windir.file("list.stp"))) << row.name;  // nothing saved
  }
}

// A save that fails before the program ends keeps the program, and the
// changes with it, whether the Exit command or the close box asked.
TEST_F(StartupSequenceTest, AFailedSaveKeepsTheProgram) {
  state.WindowsDirectory = platform::GetWindowsDirectory();
  state.CurrentStartupFile = state.WindowsDirectory + "\\list.stp";
  state.list.entries = {{"A", "a.exe", "On", "Min", ""}};
  // With automatic saving there is no question about the changes, and with ConfirmExit 0 no
  // warning, so the Exit command shows the error box alone.
  state.settings.AutoSaveOnExit = 1;
  state.settings.ConfirmExit = 0;
  testing::WriteFileBytes(windir.file("list.stp"), "");
  // The file exists but may only be read, which is what the save has to fail on with error 13.
  std::filesystem::permissions(windir.file("list.stp"), std::filesystem::perms::owner_read);
  for (const bool exitCommand : {true, false}) {
    state.ConfigChanged = 1;
    dialogs.shown.clear();
    dialogs.answers = {Answer::Ok};
    // Answers are used from the front, so the close box gets Yes for its question and then Ok for
    // the error: two boxes against one for the Exit command.
    if (!exitCommand) dialogs.answers.push_front(Answer::Yes);  // the close box's question
    EXPECT_FALSE(Ends([&] {
      if (exitCommand)
        sequence.ExitProgram();
      else
        EXPECT_EQ(sequence.OnCloseRequest(CloseSource::User), CloseOutcome::KeepOpen);
    })) << exitCommand;
    // Had the failed save cleared the flag, a later exit would no longer try to save and the
    // changes would be lost.
    EXPECT_EQ(state.ConfigChanged, 1);
    ASSERT_FALSE(dialogs.shown.empty());
    // The last box is the error on both ways; the first one on the close box's way is its
    // question.
    EXPECT_EQ(dialogs.shown.back().text,
              "Unexpected error 13\rPermission denied\r" + state.CurrentStartupFile);
  }
  std::filesystem::permissions(windir.file("list.stp"), std::filesystem::perms::owner_all);
}

TEST_F(StartupSequenceTest, LeavingQuestionsInBothLanguages) {
  const struct {
    Language language;
    const char* close;
    const char* warning;
    const char* warningTitle;
  } rows[] = {
      {Language::USEnglish, "Do you really want to exit the application?",
       "Warning !\r Ending this program will NOT start any of your configured applications\r"
       "Do you still want to Quit ?",
       "Exit Trellon"},
      {Language::French, "Voulez-vous vraiment quitter l'application",
       "Attention !\r Quitter le programme n'éxécutera pas votre liste de lancement\r"
       "Voulez-vous tout de même quitter ?",
       "Quitter Trellon"},
  };
  for (const auto& row : rows) {
    state.language = row.language;
    state.settings.ConfirmExit = 1;
    dialogs.shown.clear();
    // Yes passes the first question so that the warning shows, and No then stays. Nothing is
    // thrown, and the next language can use the same sequence.
    dialogs.answers = {Answer::Yes, Answer::No};
    EXPECT_EQ(sequence.OnCloseRequest(CloseSource::User), CloseOutcome::KeepOpen);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, row.close);
    EXPECT_EQ(dialogs.shown[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(dialogs.shown[1].text, row.warning);
    EXPECT_EQ(dialogs.shown[1].title, row.warningTitle);
    EXPECT_EQ(dialogs.shown[1].style, MB_YESNO | MB_ICONQUESTION);
  }
}

}  // namespace
}  // namespace kavelto
