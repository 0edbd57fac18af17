// A run with "Skip programs already running": the recorder that still runs is
// passed over, the one that does not is started; with the option off both are.

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <filesystem>

#include "app/launch/launch_engine.h"
#include "app/launch/launch_texts.h"
#include "platform/dos/dos_paths.h"
#include "platform/system/end_program.h"
#include "platform/system/windows_directory.h"
#include "tests/launch/recording_launch_view.h"
#include "tests/support/recorder_log.h"
#include "tests/support/running_process.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"

namespace fs = std::filesystem;

namespace kavelto {
namespace {

// Thrown by the end-program handler in place of leaving the process, which unwinds RunStartupList
// and gives control back to RunWith.
struct ProgramEnded {};

class SkipRunning : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.WindowsDirectory = platform::GetWindowsDirectory();
    platform::SetEndProgramHandler([](int) { throw ProgramEnded{}; });
    // Two copies of the recorder: two programs, of which the test keeps one running.
    fs::create_directories(windows_.file("apps"));
    fs::copy_file(testing::RecorderPath(), running_);
    fs::copy_file(testing::RecorderPath(), stopped_);
    // The copies have no extension on disk, while the command lines name them with .exe. Only the
    // first entry has an argument, so its start is logged as "second" and that of the other with
    // no arguments.
    state_.list.entries = {{"Running", Dos(running_) + ".exe second", "On", "Max", ""},
                           {"Stopped", Dos(stopped_) + ".exe", "On", "Max", ""}};
  }
  void TearDown() override { platform::SetEndProgramHandler({}); }

  static std::string Dos(const fs::path& path) { return platform::HostPathToDos(path.string()); }

  // Runs the list with the option as given; the args of the starts it made.
  std::vector<std::vector<std::string>> RunWith(int skipRunning, std::size_t expectedStarts) {
    state_.settings.SkipRunningPrograms = skipRunning;
    LaunchEngine engine(state_, view_, dialogs_, desktop_);
    EXPECT_THROW(engine.RunStartupList(), ProgramEnded);
    std::vector<std::vector<std::string>> args;
    // The log also holds starts made before the run, so expectedStarts must count those too: a
    // kept recorder plus one started entry makes 2, and the kept one's args come first.
    for (const auto& start : log_.WaitForStarts(expectedStarts)) args.push_back(start.args);
    return args;
  }

  testing::TempWindowsDir windows_;
  testing::RecorderLog log_;
  testing::ScopedDosDirectory dosDirectory_;
  // Both paths are built from windows_, which must therefore stay declared above them.
  fs::path running_ = windows_.file("apps/running");
  fs::path stopped_ = windows_.file("apps/stopped");
  ProgramState state_;
  testing::RecordingLaunchView view_;
  testing::ScriptedDialogs dialogs_;
  testing::RecordingDesktop desktop_;
};

// Only the same program with the same arguments is a duplicate, and what this
// run itself started is none.
TEST_F(SkipRunning, PassesOverOnlyTheSameProgramWithTheSameArgumentsRunningBefore) {
  testing::RunningProcess keptRunning({running_.string(), "second"});
  ASSERT_EQ(log_.WaitForStarts(1).size(), 1u);
  setenv("KAVELTO_RECORDER_STAY", "30", 1);  // what the run starts runs on while it goes on
  const struct {
    std::string commandLine;
    bool skipped;
  } rows[] = {
      {Dos(running_) + ".exe second", true},  {Dos(running_) + ".exe third", false},  // other arguments
      {Dos(running_) + ".exe", false},        {Dos(stopped_) + ".exe fourth", false},
      {Dos(stopped_) + ".exe fourth", false},  // the one before was started by this run
  };
  state_.list.entries.clear();
  for (const auto& row : rows) state_.list.entries.push_back({"Entry", row.commandLine, "On", "Max", ""});

  dialogs_.answers = {Answer::Ok};
  const auto args = RunWith(1, 5);
  unsetenv("KAVELTO_RECORDER_STAY");
  for (const auto& start : log_.WaitForStarts(5)) kill(start.pid, SIGTERM);
  EXPECT_EQ(args, (std::vector<std::vector<std::string>>{{"second"}, {"third"}, {}, {"fourth"}, {"fourth"}}));
  ASSERT_EQ(view_.statuses.size(), std::size(rows) + 1);
  EXPECT_EQ(view_.statuses.back(), launch_texts::kWatchingStarts.In(Language::USEnglish));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const std::string said = rows[i].skipped ? "Already running, not started again: " : "Starting ";
    EXPECT_EQ(view_.statuses[i], said + rows[i].commandLine) << i;
  }
  // The status line closes with the window: the summary and the log keep it.
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "Already running, not started again:\r" + rows[0].commandLine);
  EXPECT_EQ(dialogs_.shown[0].title, kApplicationTitle);
  EXPECT_EQ(dialogs_.shown[0].style, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(desktop_.systemLog,
            std::vector<std::string>{"Kavelto: Already running, not started again: " + rows[0].commandLine});
}

// However many are passed over, the summary names the first ten and counts
// the rest, after the refused starts; the system log has every one.
TEST_F(SkipRunning, TheSummaryNamesTheFirstTenPassedOverAfterTheRefusedStarts) {
  testing::RunningProcess keptRunning({running_.string(), "second"});
  ASSERT_EQ(log_.WaitForStarts(1).size(), 1u);
  state_.list.entries = {{"Missing", "nosuchprogram.exe", "On", "Max", ""}};
  const std::string skipped = Dos(running_) + ".exe second";
  for (int i = 0; i < 13; ++i) state_.list.entries.push_back({"Running", skipped, "On", "Max", ""});
  for (const Language language : {Language::USEnglish, Language::French}) {
    state_.language = language;
    dialogs_.shown.clear();
    desktop_.systemLog.clear();
    dialogs_.answers = {Answer::Ok};
    RunWith(1, 1);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    const bool us = language == Language::USEnglish;
    std::string listed;
    for (int i = 0; i < 10; ++i) listed += "\r" + skipped;
    EXPECT_EQ(dialogs_.shown[0].text,
              (us ? "nosuchprogram.exe : File not found\r\rUnable to start the application \r Check the PATH "
                    "and the program name\r\rAlready running, not started again:"
                  : "nosuchprogram.exe : Fichier introuvable\r\rImpossible de démarrer l'application \r "
                    "Vérifiez le chemin d'accès et/ou le nom du programme\r\rDéjà lancés, pas relancés :") +
                  listed +
                  (us ? "\r... and 3 more: every one is in the system log"
                      : "\r... et 3 de plus : chacun figure dans le journal système"));
    EXPECT_EQ(dialogs_.shown[0].style, MB_OK | MB_ICONSTOP);
    ASSERT_EQ(desktop_.systemLog.size(), 14u);
    EXPECT_EQ(desktop_.systemLog.back(),
              "Kavelto: " +
                  std::string(us ? "Already running, not started again: " : "Déjà lancé, pas relancé : ") +
                  skipped);
  }
}

TEST_F(SkipRunning, OffStartsEveryEntryAsBefore) {
  testing::RunningProcess keptRunning({running_.string(), "first"});
  ASSERT_EQ(log_.WaitForStarts(1).size(), 1u);
  state_.language = Language::French;

  const auto args = RunWith(0, 3);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[0], std::vector<std::string>{"first"});
  EXPECT_EQ(view_.statuses,
            (std::vector<std::string>{"Exécution de " + Dos(running_) + ".exe second",
                                      "Exécution de " + Dos(stopped_) + ".exe",
                                      std::string(launch_texts::kWatchingStarts.In(state_.language))}));
}

TEST_F(SkipRunning, StartsAProgramThatNoLongerRuns) {
  {
    // The object lives only in this block, so the process is gone before the run while its record
    // stays in the log and counts as one of the three starts.
    testing::RunningProcess ended({running_.string(), "first"});
    ASSERT_EQ(log_.WaitForStarts(1).size(), 1u);
  }
  state_.language = Language::French;
  const auto args = RunWith(1, 3);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(view_.statuses[0], "Exécution de " + Dos(running_) + ".exe second");
}

// A dot in a folder's name says nothing of the program: the run starts it, sees
// it running and shows its icon by the same rule.
TEST_F(SkipRunning, AProgramInADottedFolderIsOneProgramToEveryone) {
  const fs::path tool = windows_.file(".local/bin/tool");
  fs::create_directories(tool.parent_path());
  fs::copy_file(testing::RecorderPath(), tool);
  const std::string commandLine = Dos(tool) + ".exe";
  state_.list.entries = {{"Tool", commandLine, "On", "Max", ""}};

  EXPECT_EQ(RunWith(1, 1).size(), 1u) << "started, not refused as a document";
  ASSERT_EQ(view_.selectedPrograms.size(), 1u);
  EXPECT_EQ(view_.selectedPrograms[0].IconFile(), commandLine);
  testing::RunningProcess keptRunning({tool.string()});
  ASSERT_EQ(log_.WaitForStarts(2).size(), 2u);
  view_.statuses.clear();
  dialogs_.answers = {Answer::Ok};
  RunWith(1, 2);
  EXPECT_EQ(view_.statuses, std::vector<std::string>{"Already running, not started again: " + commandLine});
  EXPECT_EQ(dialogs_.shown.size(), 1u);
}

}  // namespace
}  // namespace kavelto
