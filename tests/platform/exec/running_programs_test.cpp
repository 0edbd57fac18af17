/*
 * Checks two steps that belong together: turning a command line into the host executable and
 * arguments it would start, and asking whether such a program already runs for this user. The
 * fixture puts real executables into a temporary folder, and the tests start them as real
 * processes. A negative answer about a running program means something only once that program is
 * known to be up, so each start is followed by a wait, on the recorder's log or by repeated
 * asking.
 */
#include "platform/exec/running_programs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/dos/dos_paths.h"
#include "tests/support/recorder_log.h"
#include "tests/support/running_process.h"
#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;
using kavelto::testing::RunningProcess;
using platform::HostCommand;
using platform::HostCommandOf;
using platform::IsRunningForThisUser;

// Programs of the test's own: two copies of the recorder (two files, so two
// executables) and a script.
class RunningPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_.file("apps"));
    fs::copy_file(kavelto::testing::RecorderPath(), stayer_);
    fs::copy_file(kavelto::testing::RecorderPath(), other_);
    // The command after sleep keeps the shell alive as its parent, so the script's own process
    // stays there to be found.
    std::ofstream(script_) << "#!/bin/sh\nsleep 30; true\n";
    fs::permissions(script_, fs::perms::owner_all);
  }
  // Waits until a process of the program is seen, at most five seconds.
  static bool SeenRunning(const HostCommand& command) {
    // Shells write no recorder log to wait for, so the question itself is repeated: 250 tries, 20
    // ms apart.
    for (int i = 0; i < 250; ++i) {
      if (IsRunningForThisUser(command)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  static std::string Dos(const fs::path& path) { return platform::HostPathToDos(path.string()); }

  // Declared before the paths below, whose initializers call it.
  kavelto::testing::TempWindowsDir root_;
  kavelto::testing::RecorderLog log_;
  fs::path stayer_ = root_.file("apps/stayer");
  fs::path other_ = root_.file("apps/other");
  fs::path script_ = root_.file("apps/tray.bat");
};

TEST_F(RunningPrograms, ResolveTheHostExecutableAsWinExecFindsIt) {
  // An absent executable means that no host command results. In the env.exe row, X=1 and -i belong
  // to env, so stayer_ is the executable and only q remains as its argument.
  const struct {
    std::string commandLine;
    std::optional<std::string> executable;
    std::vector<std::string> arguments;
  } rows[] = {
      {Dos(stayer_) + ".exe a \"b c\"", stayer_.string(), {"a", "b c"}},
      {Dos(stayer_), stayer_.string(), {}},
      {"env.exe X=1 -i " + stayer_.string() + " q", stayer_.string(), {"q"}},
      {Dos(script_) + " now", script_.string(), {"now"}},
      {"kavelto-test-no-such-program.exe", std::nullopt, {}},
      {"", std::nullopt, {}},
  };
  for (const auto& row : rows) {
    const auto command = HostCommandOf(platform::ResolveCommandLine(row.commandLine));
    // Stops the test on a mismatch, so that past the next line both optionals hold a value.
    ASSERT_EQ(command.has_value(), row.executable.has_value()) << row.commandLine;
    if (!command) continue;
    EXPECT_EQ(command->executable, *row.executable) << row.commandLine;
    EXPECT_EQ(command->arguments, row.arguments) << row.commandLine;
  }
}

TEST_F(RunningPrograms, ARunningProgramIsFoundUntilItEnds) {
  EXPECT_FALSE(IsRunningForThisUser({stayer_.string(), {}}));
  RunningProcess stayer({stayer_.string(), "x"});
  // The log entry proves the recorder itself is running, so the checks below can ask just once.
  ASSERT_EQ(log_.WaitForStarts(1).size(), 1u);
  EXPECT_TRUE(IsRunningForThisUser({stayer_.string(), {"x"}}));
  EXPECT_FALSE(IsRunningForThisUser({stayer_.string(), {"other", "arguments"}}));
  // The same process that was just found is left out by its pid.
  EXPECT_FALSE(IsRunningForThisUser({stayer_.string(), {"x"}}, {static_cast<int>(stayer.pid())}))
      << "started by the asking run";
  EXPECT_FALSE(IsRunningForThisUser({other_.string(), {}})) << "a copy is another program";
  stayer.Stop();
  EXPECT_FALSE(IsRunningForThisUser({stayer_.string(), {}}));
}

TEST_F(RunningPrograms, AShellCountsOnlyWithTheSameArgumentsAndAScriptByItsFile) {
  RunningProcess shell({"/bin/sh", "-c", "sleep 30; true"});
  // Seen first, so the two refusals below are given while a shell really runs.
  EXPECT_TRUE(SeenRunning({"/bin/sh", {"-c", "sleep 30; true"}}));
  EXPECT_FALSE(IsRunningForThisUser({"/bin/sh", {"-c", "sleep 31; true"}}));
  EXPECT_FALSE(IsRunningForThisUser({"/bin/sh", {}}));

  // The shell started above still runs here and must not pass for the script.
  EXPECT_FALSE(IsRunningForThisUser({script_.string(), {}}));
  RunningProcess script({script_.string()});
  // The system runs the script through the /bin/sh of its first line, yet it is found by the
  // script's path.
  EXPECT_TRUE(SeenRunning({script_.string(), {}}));
}

}  // namespace
