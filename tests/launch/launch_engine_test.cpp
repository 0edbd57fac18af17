// The launch engine starting real programs: the recorder stands for every
// program of the list and tells where and how it was started.

#include "app/launch/launch_engine.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"
#include "platform/profile/profile.h"
#include "platform/system/end_program.h"
#include "platform/system/windows_directory.h"
#include "tests/launch/recording_launch_view.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/recorder_log.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/xvfb_desktop.h"

namespace fs = std::filesystem;

namespace kavelto {
namespace {

// Thrown in place of ending the process; it carries the exit code out of the engine to Run.
struct ProgramEnded {
  int exitCode;
};

// Joins the arguments of all starts into one list. The borders between starts are lost, which does
// no harm where each start passes a single argument.
std::vector<std::string> ArgsOf(const std::vector<testing::RecordedStart>& starts) {
  std::vector<std::string> args;
  for (const auto& start : starts)
    for (const auto& arg : start.args) args.push_back(arg);
  return args;
}

// Compares whole lines, so a longer line that merely contains the wanted text does not count. A
// file that cannot be opened, perhaps because it is not there yet, yields no lines and gives
// false.
bool HasLine(const fs::path& file, const std::string& wanted) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line == wanted) return true;
  return false;
}

// The log is written by another process, so this looks every 20 ms for up to ten seconds. HasLine
// opens the file afresh each time and so sees lines added since the last look.
bool WaitForLine(const fs::path& file, const std::string& wanted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!HasLine(file, wanted)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Gives each test an engine that starts real programs while its view, dialogs and desktop are
// doubles that record what reaches them. Members are built in the order declared: engine_ comes
// last because it is made from the four before it, and the temporary Windows directory exists
// before the constructor body asks for its path. Tests may still change state_ afterwards, since
// the engine sees those changes.
class LaunchEngineTest : public ::testing::Test {
 protected:
  LaunchEngineTest() {
    state_.WindowsDirectory = platform::GetWindowsDirectory();
    // Really ending the program would take the whole test run with it; the exception leaves
    // RunStartupList and is caught in Run.
    platform::SetEndProgramHandler([](int exitCode) { throw ProgramEnded{exitCode}; });
  }
  // Removes the throwing handler, so that code running after this test does not meet it.
  ~LaunchEngineTest() override { platform::SetEndProgramHandler({}); }

  static std::string Dos(const fs::path& host) { return platform::HostPathToDos(host.string()); }
  // Command lines name host programs the Windows way, with .exe.
  static std::string Recorder() { return Dos(testing::RecorderPath()) + ".exe"; }

  // The defaults describe an active entry without a working directory, so a test spells out just
  // what it is about. active and start are plain text, which lets a test pass spellings such as
  // "on".
  void Add(std::string description, std::string commandLine, std::string active = "On",
           std::string start = "Max", std::string workingDirectory = "") {
    state_.list.entries.push_back({std::move(description), std::move(commandLine), std::move(active),
                                   std::move(start), std::move(workingDirectory)});
  }

  // Returns the path with symbolic links resolved, so that it equals the folder a started program
  // reports even if the temporary directory is reached through a link.
  fs::path Folder(const std::string& name) {
    const fs::path folder = windows_.file(name);
    fs::create_directories(folder);
    return fs::canonical(folder);
  }

  // Runs the list; returns the exit code it ended the program with.
  int Run() {
    // A finished run arrives here as ProgramEnded. Coming back normally means the engine did not
    // end the program, which is recorded as a failure.
    try {
      engine_.RunStartupList();
    } catch (const ProgramEnded& ended) {
      return ended.exitCode;
    }
    ADD_FAILURE() << "RunStartupList returned";
    return -1;
  }

  testing::FreshPlatformState fresh_;
  testing::TempWindowsDir windows_;
  testing::RecorderLog log_;
  testing::ScopedDosDirectory dosDirectory_;
  ProgramState state_;
  testing::RecordingLaunchView view_;
  testing::ScriptedDialogs dialogs_;
  testing::RecordingDesktop desktop_;
  LaunchEngine engine_{state_, view_, dialogs_, desktop_};
};

TEST_F(LaunchEngineTest, StartsTheOnEntriesInOrderEachInItsWorkingDirectory) {
  const fs::path first = Folder("first");
  const fs::path second = Folder("second");
  Add("One", Recorder() + " one", "On", "Max", Dos(first));
  Add("Two", Recorder() + " two", "Off", "Max", Dos(second));
  Add("Three", Recorder() + " three", "On", "Min", Dos(second));
  Add("Four", Recorder() + " four", "On", "Max");  // stays where it is

  EXPECT_EQ(Run(), 0);

  const auto starts = log_.WaitForStarts(3);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(ArgsOf(starts), (std::vector<std::string>{"one", "three", "four"}));
  EXPECT_EQ(fs::path(starts[0].cwd), first);
  EXPECT_EQ(fs::path(starts[1].cwd), second);
  EXPECT_EQ(fs::path(starts[2].cwd), second);
  EXPECT_EQ(view_.meterValues, (std::vector<int>{0, 33, 66, 99}));
  EXPECT_TRUE(view_.meterShown);
  EXPECT_EQ(view_.selectedRows, (std::vector<int>{0, 2, 3}));
  ASSERT_EQ(view_.selectedPrograms.size(), 3u);
  EXPECT_EQ(view_.selectedPrograms[1].startedLine, Recorder() + " three") << "each row with what it starts";
  EXPECT_EQ(view_.statuses,
            (std::vector<std::string>{"Starting " + Recorder() + " one", "Starting " + Recorder() + " three",
                                      "Starting " + Recorder() + " four",
                                      "Watching the programs just started: Kavelto ends in a few seconds."}));
  EXPECT_EQ(view_.busyPointer, (std::vector<bool>{true, false, true, false, true, false}));
  // The main window comes to the front before every entry, started or not.
  EXPECT_EQ(desktop_.activated, std::vector<std::string>(4, view_.caption));
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(LaunchEngineTest, StopsAtTheFirstEntryWithoutADescription) {
  Add("One", Recorder() + " one");
  Add("", Recorder() + " unnamed");
  Add("Three", Recorder() + " three");

  EXPECT_EQ(Run(), 0);

  // Three is On but stands behind the unnamed entry, so the run never gets to it.
  EXPECT_EQ(ArgsOf(log_.WaitForStarts(1)), std::vector<std::string>{"one"});
  // One step is 33 because the count of active entries is taken over the full list: the unnamed
  // entry and the one behind it both belong to the three.
  EXPECT_EQ(view_.meterValues, (std::vector<int>{0, 33})) << "the later entries were counted";
  // The run stops at the unnamed entry before it would bring the main window forward a second
  // time.
  EXPECT_EQ(desktop_.activated.size(), 1u);
}

TEST_F(LaunchEngineTest, WithNothingOnItStartsNothingAndStillEnds) {
  Add("One", Recorder() + " one", "Off");
  Add("Two", Recorder() + " two", "on");  // only "On" exactly counts
  // Marks the configuration as changed, which brings up the question answered on the next line.
  state_.ConfigChanged = 1;
  dialogs_.answers = {Answer::No};  // the save question; the run goes on

  EXPECT_EQ(Run(), 0);

  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].style, MB_YESNO | MB_ICONQUESTION);
  // Without an active entry there is no step to add, yet the meter is still set to 0 and shown.
  EXPECT_EQ(view_.meterValues, std::vector<int>{0});
  EXPECT_TRUE(view_.meterShown);
  EXPECT_TRUE(view_.statuses.empty());
  EXPECT_TRUE(log_.Starts().empty());
}

// The program ends after a run: a save that failed before it keeps the
// program, with the changes, and starts nothing.
TEST_F(LaunchEngineTest, AFailedSaveStartsNothingAndKeepsTheProgram) {
  Add("One", Recorder() + " one");
  state_.CurrentStartupFile = Dos(windows_.file("list.stp"));
  state_.ConfigChanged = 1;
  state_.settings.AutoSaveOnExit = 1;
  testing::WriteFileBytes(windows_.file("list.stp"), "");
  fs::permissions(windows_.file("list.stp"), fs::perms::owner_read);
  dialogs_.answers = {Answer::Ok};
  EXPECT_NO_THROW(engine_.RunStartupList());
  fs::permissions(windows_.file("list.stp"), fs::perms::owner_all);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "Unexpected error 13\rPermission denied\r" + state_.CurrentStartupFile);
  EXPECT_EQ(state_.ConfigChanged, 1);
  EXPECT_TRUE(view_.statuses.empty());
  EXPECT_TRUE(log_.Starts().empty());
}

// Nobody need watch a run: every entry is started before any box, and the
// refused ones are told together in one box at the end and in the system log:
// a missing program or folder, a program file that is busy (open for writing),
// a working directory that does not exist, a document without association.
TEST_F(LaunchEngineTest, RefusedStartsAreReportedTogetherAfterTheLastStart) {
  const fs::path busy = Folder("busy") / "rec";
  fs::copy_file(testing::RecorderPath(), busy);
  std::ofstream writer(busy, std::ios::app);
  const std::string busyLine = Dos(busy) + ".exe x";
  const std::string nowhere = Recorder() + " nowhere";
  Add("First", Recorder() + " first");
  Add("Missing", "nosuchprogram.exe /x");
  Add("Second", Recorder() + " second");
  Add("Plan", "c:\\doc\\plan.zzz");
  Add("Gone", "c:\\no\\such\\folder\\gone.exe a");
  Add("Busy", busyLine);
  Add("Nowhere", nowhere, "On", "Max", "c:\\no\\such\\folder");
  Add("Third", Recorder() + " third");
  std::size_t startsBeforeTheBox = 0;
  dialogs_.onMessage = [&] { startsBeforeTheBox = view_.statuses.size(); };
  dialogs_.answers = {Answer::Ok};

  EXPECT_EQ(Run(), 0);

  EXPECT_EQ(ArgsOf(log_.WaitForStarts(3)), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(startsBeforeTheBox, 7u) << "every start was tried, and watched, before the box";
  const std::vector<std::string> lines{
      "nosuchprogram.exe /x : File not found",
      "c:\\doc\\plan.zzz : Kavelto cannot locate associated application File type = ZZZ : Check "
      "[Extensions] section in WIN.INI",
      "c:\\no\\such\\folder\\gone.exe a : Path not found",
      busyLine + " : Access denied (file in use or not permitted)",
      nowhere + " : Working directory not found: c:\\no\\such\\folder"};
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].title, "Program Start Failed ! Error  2");
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r") + line;
  EXPECT_EQ(dialogs_.shown[0].text,
            text + "\r\rUnable to start the application \r Check the PATH and the program name");
  EXPECT_EQ(dialogs_.shown[0].style, MB_OK | MB_ICONSTOP);
  std::vector<std::string> logged;
  for (const std::string& line : lines) logged.push_back("Kavelto: " + line);
  EXPECT_EQ(desktop_.systemLog, logged);
}

// However many starts are refused, the box lists the first ten and says how
// many more the system log holds, in both languages; the log has every one.
TEST_F(LaunchEngineTest, ManyRefusedStartsFillTheBoxWithTheFirstTenAndTheCountOfTheRest) {
  constexpr int kRefused = 25;
  for (int i = 0; i < kRefused; ++i) Add("Missing", "nosuchprogram" + std::to_string(i) + ".exe");
  for (const Language language : {Language::USEnglish, Language::French}) {
    state_.language = language;
    dialogs_.shown.clear();
    desktop_.systemLog.clear();
    dialogs_.answers = {Answer::Ok};
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    std::string text;
    for (int i = 0; i < 10; ++i)
      text += "nosuchprogram" + std::to_string(i) +
              ".exe : " + (language == Language::USEnglish ? "File not found" : "Fichier introuvable") + "\r";
    const std::string advice = language == Language::USEnglish
                                   ? "Unable to start the application \r Check the PATH and the program name"
                                   : "Impossible de démarrer l'application \r"
                                     " Vérifiez le chemin d'accès et/ou le nom du programme";
    EXPECT_EQ(dialogs_.shown[0].text,
              text +
                  (language == Language::USEnglish
                       ? "... and 15 more: every refused start is in the system log"
                       : "... et 15 de plus : chaque lancement refusé figure dans le journal système") +
                  "\r\r" + advice);
    ASSERT_EQ(desktop_.systemLog.size(), static_cast<std::size_t>(kRefused));
    EXPECT_EQ(desktop_.systemLog.back(),
              "Kavelto: nosuchprogram24.exe : " +
                  std::string(language == Language::USEnglish ? "File not found" : "Fichier introuvable"));
  }
}

// A missing association has no error number, so when nothing else went wrong the title is the
// plain application name and the advice about PATH is left out.
TEST_F(LaunchEngineTest, ARunOfOnlyMissingAssociationsIsToldUnderTheApplicationsTitle) {
  state_.language = Language::French;
  Add("Plan", "c:\\doc\\plan.zzz");
  dialogs_.answers = {Answer::Ok};
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].title, kApplicationTitle);
  EXPECT_EQ(dialogs_.shown[0].text,
            "c:\\doc\\plan.zzz : Kavelto ne peut localiser l'application associée Type de fichier = ZZZ : "
            "Vérifiez la section [Extensions] de WIN.INI");
}

// A program that ends with a failure soon after its start is told in the run's
// box beside the refused starts, and in the system log; one that ends well is
// not. The programs started meanwhile get none of the watch's descriptors.
TEST_F(LaunchEngineTest, ProgramsThatFailAtTheirStartAreReportedWithTheRefusals) {
  LaunchEngine engine{state_, view_, dialogs_, desktop_, std::chrono::minutes(1)};
  Add("Fails", "/bin/sh -c \"exit 3\"");
  Add("Killed", "/bin/sh -c \"kill -KILL $$\"");
  Add("Fine", Recorder() + " fine");
  Add("Missing", "nosuchprogram.exe");
  Add("Also fine", "/bin/sh -c \"exit 0\"");
  dialogs_.answers = {Answer::Ok};

  EXPECT_THROW(engine.RunStartupList(), ProgramEnded);

  const auto starts = log_.WaitForStarts(1);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].openFds, "0,1,2");
  const std::string failed = "/bin/sh -c \"exit 3\" : ended at its start with exit status 3";
  const std::string killed = "/bin/sh -c \"kill -KILL $$\" : ended at its start by signal 9";
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].title, "Program Start Failed ! Error  2");
  const std::string& text = dialogs_.shown[0].text;
  EXPECT_TRUE(text.starts_with("nosuchprogram.exe : File not found\r")) << text;
  EXPECT_TRUE(text.find("\r" + failed + "\r") != std::string::npos) << text;
  EXPECT_TRUE(text.find("\r" + killed + "\r") != std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\r\rUnable to start the application \r Check the PATH and the program name"))
      << text;
  std::vector<std::string> logged = desktop_.systemLog;
  std::sort(logged.begin(), logged.end());
  EXPECT_EQ(logged, (std::vector<std::string>{"Kavelto: " + failed, "Kavelto: " + killed,
                                              "Kavelto: nosuchprogram.exe : File not found"}));
}

// Kavelto waits for no program past its watch: one that ends with a failure
// later is not told, and runs on after the run.
TEST_F(LaunchEngineTest, AProgramRunningPastItsWatchIsNotReportedAndRunsOn) {
  LaunchEngine engine{state_, view_, dialogs_, desktop_, std::chrono::seconds(0)};
  const fs::path fifo = windows_.file("fifo");
  const fs::path pidFile = windows_.file("pid");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Add("Held", "/bin/sh -c \"echo $$ > " + pidFile.string() + "; read line < " + fifo.string() + "; exit 4\"");

  EXPECT_THROW(engine.RunStartupList(), ProgramEnded);

  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_TRUE(desktop_.systemLog.empty());
  std::ofstream(fifo) << "go\n";  // opens once the program reads, its process id written
  const pid_t held = std::stoi(testing::ReadFileBytes(pidFile).value_or("0"));
  int status = 0;
  ASSERT_EQ(waitpid(held, &status, 0), held) << "it ran on after the run";
  EXPECT_EQ(WEXITSTATUS(status), 4);
}

// Verify is watched: its refusal is shown at once, with the full report.
TEST_F(LaunchEngineTest, ARefusedStartTriedAloneIsReportedAtOnce) {
  const struct {
    std::string commandLine;
    std::string workingDirectory;
    std::string title;
    std::string reason;
  } rows[] = {
      {"nosuchprogram.exe /x", "", "Program Start Failed ! Error  2", "File not found"},
      {Recorder() + " x", "c:\\no\\such\\folder", "Program Start Failed ! Error  3",
       "Working directory not found: c:\\no\\such\\folder"},
  };
  for (const auto& row : rows) {
    dialogs_.answers = {Answer::Ok};
    dialogs_.shown.clear();
    engine_.StartProgram(row.commandLine, WindowState::Normal, row.workingDirectory);
    ASSERT_EQ(dialogs_.shown.size(), 1u) << row.commandLine;
    EXPECT_EQ(dialogs_.shown[0].title, row.title);
    EXPECT_EQ(dialogs_.shown[0].text,
              row.reason + "\r\r" + row.commandLine +
                  "\r\rUnable to start the application \r Check the PATH and the program name");
    EXPECT_EQ(dialogs_.shown[0].style, MB_OK | MB_ICONSTOP);
  }
  EXPECT_EQ(view_.busyPointer, (std::vector<bool>{true, false})) << "only the missing program was started";
  EXPECT_TRUE(desktop_.systemLog.empty());
  EXPECT_TRUE(log_.Starts().empty());
}

TEST_F(LaunchEngineTest, ADocumentStartsWithItsAssociatedProgram) {
  // In the association, ^.rec marks where the document goes; the part before it is the program to
  // start.
  ASSERT_TRUE(platform::WritePrivateProfileString("Extensions", "rec", Recorder() + " ^.rec", "win.ini"));
  std::ofstream(windows_.file("report.rec")) << "x";
  // The document is named in lower case, while the argument expected at the end is the path as it
  // is on disk, so the file must be found whatever case the command line uses.
  const std::string document = platform::LCase(Dos(windows_.file("report.rec")));

  engine_.StartProgram(document, WindowState::Normal, "");

  // The association keeps its trailing blank: two blanks before the document.
  EXPECT_EQ(view_.statuses, std::vector<std::string>{"Starting " + Recorder() + "  " + document});
  EXPECT_EQ(ArgsOf(log_.WaitForStarts(1)), std::vector<std::string>{windows_.file("report.rec").string()});
}

TEST_F(LaunchEngineTest, ADocumentWithoutAssociationIsReportedAndNotStarted) {
  // The type shown is the extension in capitals: ZZZ for plan.zzz. A bare "notepad" has none, and
  // the row with a leading blank counts as having none either, even though its path ends in .exe;
  // both leave the type empty.
  const struct {
    Language language;
    std::string commandLine;
    std::string message;
  } rows[] = {
      {Language::USEnglish, "c:\\doc\\plan.zzz",
       "Kavelto cannot locate associated application\nFile type = ZZZ : Check [Extensions] section in "
       "WIN.INI"},
      {Language::French, "c:\\doc\\plan.zzz",
       "Kavelto ne peut localiser l'application associée\nType de fichier = ZZZ : Vérifiez la section "
       "[Extensions] de WIN.INI"},
      {Language::USEnglish, "notepad",
       "Kavelto cannot locate associated application\nFile type =  : Check [Extensions] section in WIN.INI"},
      {Language::USEnglish, " c:\\windows\\notepad.exe",
       "Kavelto cannot locate associated application\nFile type =  : Check [Extensions] section in WIN.INI"},
  };
  for (const auto& row : rows) {
    state_.language = row.language;
    dialogs_.answers = {Answer::Ok};
    // Cleared for each row, so that the count of one and shown[0] belong to the row being tried.
    dialogs_.shown.clear();
    engine_.StartProgram(row.commandLine, WindowState::Normal, "");
    ASSERT_EQ(dialogs_.shown.size(), 1u) << row.commandLine;
    EXPECT_EQ(dialogs_.shown[0].text, row.message);
    EXPECT_EQ(dialogs_.shown[0].style, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(dialogs_.shown[0].title, kApplicationTitle);
  }
  // The association is looked up before the status line and the pointer are touched, unlike a
  // missing program, which is tried first and refused afterwards.
  EXPECT_TRUE(view_.statuses.empty());
  EXPECT_TRUE(view_.busyPointer.empty()) << "nothing was started";
}

// A program or document whose path has blanks is quoted; the program part runs
// to the closing quote for the extension rule, the association and the start.
TEST_F(LaunchEngineTest, AQuotedPathWithBlanksStartsAsOneProgram) {
  const fs::path tools = Folder("my tools");
  // The batch file holds shell commands. The quoted "$@" passes each argument on whole, so "two
  // words" arrives as one, and exec lets the recorder take the shell's place.
  std::ofstream(tools / "hello.bat") << "exec '" << testing::RecorderPath().string() << "' \"$@\"\n";
  const fs::path docs = Folder("My Docs");
  std::ofstream(docs / "Report.rec") << "x";
  ASSERT_TRUE(platform::WritePrivateProfileString("Extensions", "rec", Recorder() + " ^.rec", "win.ini"));
  const struct {
    std::string commandLine;
    std::vector<std::string> args;
  } rows[] = {
      {"\"" + Dos(tools / "hello.bat") + "\" one \"two words\"", {"one", "two words"}},
      {"\"" + Dos(tools / "HELLO.BAT") + "\"", {}},  // found whatever its case
      {"\"" + Dos(docs / "Report.rec") + "\"", {(docs / "Report.rec").string()}},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    engine_.StartProgram(rows[i].commandLine, WindowState::Normal, "");
    // The log is not emptied between rows. Row i therefore waits for i + 1 starts, and the new one
    // is at index i.
    const auto starts = log_.WaitForStarts(i + 1);
    ASSERT_EQ(starts.size(), i + 1) << rows[i].commandLine;
    EXPECT_EQ(starts[i].args, rows[i].args) << rows[i].commandLine;
  }
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(LaunchEngineTest, TheStatusLineFollowsTheLanguage) {
  // engine_ was built before this line, so the language must be read when a program starts and not
  // kept from construction.
  state_.language = Language::French;
  engine_.StartProgram(Recorder() + " x", WindowState::Minimized, "");
  EXPECT_EQ(view_.statuses, std::vector<std::string>{"Exécution de " + Recorder() + " x"});
  EXPECT_EQ(log_.WaitForStarts(1).size(), 1u);
}

TEST_F(LaunchEngineTest, ProgramManagerIsRestoredOnlyWhenBothSettingsAskForIt) {
  const struct {
    std::optional<std::string> minOnRun;  // nullopt: no PROGMAN.INI
    int restore;
    Language language;
    std::vector<std::string> activated;
    bool enter;
  } rows[] = {
      {"1", 1, Language::USEnglish, {"Program Manager"}, true},
      {" 1", 1, Language::USEnglish, {"Program Manager"}, true},
      {"1", 1, Language::French, {"Gestionnaire de Programmes"}, false},  // an English Windows
      {"1", 0, Language::USEnglish, {}, false},
      {"0", 1, Language::USEnglish, {}, false},
      {std::nullopt, 1, Language::USEnglish, {}, false},
  };
  desktop_.windows = {"Program Manager"};
  for (const auto& row : rows) {
    if (row.minOnRun)
      ASSERT_TRUE(platform::WritePrivateProfileString("Settings", "MinOnRun", *row.minOnRun, "progman.ini"));
    else
      fs::remove(windows_.file("progman.ini"));
    state_.settings.RestoreProgramManager = row.restore;
    state_.language = row.language;
    desktop_.activated.clear();
    desktop_.sentEnter.clear();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(desktop_.activated, row.activated) << row.minOnRun.value_or("none") << " " << row.restore;
    EXPECT_EQ(desktop_.sentEnter, row.enter ? row.activated : std::vector<std::string>{});
  }
}

// On a desktop, "Min" entries start minimized and "Max" ones in a normal window.
TEST_F(LaunchEngineTest, ADesktopThatCannotMinimizeIsToldOnceARunAndInItsReport) {
  const std::string note =
      "This desktop does not let Kavelto start programs minimized: they start in a normal window.";
  desktop_.canStartMinimized = false;
  Add("One", Recorder() + " one", "On", "Min");
  Add("Two", Recorder() + " two", "On", "Min");
  Add("Missing", "nosuchprogram.exe", "On", "Max");
  dialogs_.answers = {Answer::Ok};

  EXPECT_EQ(Run(), 0);

  EXPECT_EQ(std::count(view_.statuses.begin(), view_.statuses.end(), note), 1);
  EXPECT_EQ(std::count(desktop_.systemLog.begin(), desktop_.systemLog.end(), "Kavelto: " + note), 1);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_TRUE(dialogs_.shown[0].text.ends_with("\r\r" + note)) << dialogs_.shown[0].text;
}

TEST_F(LaunchEngineTest, NothingIsToldWhereMinimizingWorksOrNoEntryAsksForIt) {
  for (const bool canMinimize : {true, false}) {
    testing::RecordingLaunchView view;
    testing::RecordingDesktop desktop;
    desktop.canStartMinimized = canMinimize;
    state_.list.entries.clear();
    Add("One", Recorder() + " one", "On", canMinimize ? "Min" : "Max");
    Add("Off", Recorder() + " off", "Off", "Min");
    LaunchEngine engine{state_, view, dialogs_, desktop};
    EXPECT_THROW(engine.RunStartupList(), ProgramEnded);
    for (const std::string& status : view.statuses)
      EXPECT_FALSE(status.starts_with("This desktop")) << status;
    EXPECT_TRUE(desktop.systemLog.empty());
  }
}

// On a desktop, "Min" entries start minimized and "Max" ones in a normal window.
TEST_F(LaunchEngineTest, MinEntriesStartMinimizedOnADesktop) {
  if (!testing::XvfbDesktop::Available()) GTEST_SKIP() << "no Xvfb binary";
  // The display has to be up before the run starts its windows, and stays up to the end of the
  // test because the logs are read after Run has returned.
  testing::XvfbDesktop desktop;
  const std::string window = Dos(testing::BuiltProgramPath("test-window")) + ".exe";
  const fs::path minimizedLog = windows_.file("minimized.log");
  const fs::path normalLog = windows_.file("normal.log");
  Add("Normal", window + " Normal " + normalLog.string(), "On", "Max");
  Add("Minimized", window + " Minimized " + minimizedLog.string(), "On", "Min");

  EXPECT_EQ(Run(), 0);

  EXPECT_TRUE(WaitForLine(minimizedLog, "iconic"));
  EXPECT_TRUE(WaitForLine(normalLog, "mapped"));
  // Looked at only after "mapped" has been awaited: a log that is still empty would pass this
  // check without showing anything.
  EXPECT_FALSE(HasLine(normalLog, "iconic"));
}

}  // namespace
}  // namespace kavelto
