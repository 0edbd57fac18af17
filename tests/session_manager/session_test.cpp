// kavelto-session as the session of a headless desktop: the shell of system.ini,
// ExitWindows through LeaveWindows (refused, agreed, restart, reboot), the
// programs it waits for and ends.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/desktop/window_activation.h"
#include "tests/session_manager/session_run.h"
#include "tests/session_manager/window_kind.h"
#include "tests/support/desktop_user.h"
#include "tests/support/log_socket.h"
#include "tests/support/recorder_log.h"

namespace kavelto::testing {
namespace {

using namespace std::chrono_literals;

// The refusing program is named on the second line.
constexpr auto kRefusal = "message: Cannot quit WINDOWS at this time\nxsmp_client refused to end.\n";
constexpr auto kRefusalFrench =
    "message: Impossible de quitter WINDOWS en ce moment\nxsmp_client a refusé de se terminer.\n";

// An XSMP client, a plain program and the shell; each has its process id in a
// file of $DIR, shell.pid last.
constexpr auto kBusyShell =
    "$CLIENT \"$READY\" & echo $! > \"$DIR/client.pid\"\n"
    "sleep 60 & echo $! > \"$DIR/plain.pid\"\n"
    "echo $$ > \"$DIR/shell.tmp\" && mv \"$DIR/shell.tmp\" \"$DIR/shell.pid\"\n";

// Holds what the tests share: StartBusy brings a session up to a known state, ProgramsOf then
// reads its pids. In the tests below leave_windows_probe is expected to exit with 0 for an agreed
// end and with 3 for a refused one.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbDesktop::Available()) GTEST_SKIP() << "Xvfb is not installed";
  }
  // Starts the session and waits for its shell and its clients.
  void StartBusy(SessionRun& run, std::size_t clients) {
    run.Start();
    // The shell writes shell.pid last, so client.pid and plain.pid are there too. The client
    // registers in its own time and is waited for separately.
    ASSERT_TRUE(run.WaitForFile("shell.pid"));
    ASSERT_EQ(run.WaitForClients(clients).size(), clients);
  }
  // Call it once shell.pid exists: a missing pid file reads as 0, which would pass for an ended
  // program.
  std::vector<pid_t> ProgramsOf(const SessionRun& run) {
    return {ProcessIdIn(run.Dir() / "client.pid"), ProcessIdIn(run.Dir() / "plain.pid"),
            ProcessIdIn(run.Dir() / "shell.pid")};
  }
};

// Two clients register, the refuser and the one of kBusyShell. The closing exec keeps the pid
// noted in shell.pid, so the shell stays a program that can be checked.
TEST_F(SessionTest, ARefusingProgramMakesLeaveWindowsReturnOnceToldAndNothingEnds) {
  SessionRun run("$CLIENT \"$READY\" --refuse & echo $! > \"$DIR/refuser.pid\"\n" + std::string(kBusyShell) +
                 "exec sleep 60\n");
  StartBusy(run, 2);

  // The second round also shows that the session still takes a request after a refusal.
  for (const auto& [language, message] : {std::pair{"US", kRefusal}, std::pair{"FR", kRefusalFrench}}) {
    const ProbeResult probe = run.RunInSession("leave_windows_probe", {"0", language});
    EXPECT_EQ(probe.exitCode, 3) << language;
    EXPECT_EQ(probe.output, message) << language;
  }
  // xsmp_client adds to this file in its commitDataRequest handler, so its presence shows that the
  // refuser was really asked.
  EXPECT_TRUE(std::filesystem::exists(run.Dir() / "ready" /
                                      (std::to_string(ProcessIdIn(run.Dir() / "refuser.pid")) + ".asked")));
  for (const pid_t program : ProgramsOf(run)) EXPECT_TRUE(ProcessRuns(program)) << program;
  EXPECT_TRUE(ProcessRuns(ProcessIdIn(run.Dir() / "refuser.pid")));
  EXPECT_TRUE(run.Running()) << run.WaitForEnd(0ms).value_or(-1) << run.Errors();
}

// An ignored signal stays ignored across exec, so the sleep inherits the trap of its subshell, and
// exec also keeps the pid noted in stubborn.pid.
TEST_F(SessionTest, AnAgreedEndEndsEveryProgramAndTheSession) {
  // The last program ignores SIGTERM and has to be killed after the grace period.
  SessionRun run(std::string(kBusyShell) +
                     "(trap '' TERM; exec sleep 60) & echo $! > \"$DIR/stubborn.pid\"\n"
                     "exec sleep 60\n",
                 300ms);
  StartBusy(run, 1);
  // This file is written after shell.pid, so StartBusy does not cover it.
  ASSERT_TRUE(run.WaitForFile("stubborn.pid"));
  auto programs = ProgramsOf(run);
  programs.push_back(ProcessIdIn(run.Dir() / "stubborn.pid"));

  const ProbeResult probe = run.RunInSession("leave_windows_probe", {"0"});
  EXPECT_EQ(probe.exitCode, 0);
  EXPECT_EQ(probe.output, "");
  // A time-out yields nullopt, which is not equal to 0 and fails the check as well.
  EXPECT_EQ(run.WaitForEnd(5s), 0);
  for (const pid_t program : programs) EXPECT_FALSE(ProcessRuns(program)) << program;
}

// The hung client blocks in pause() once asked, so the 1500 ms save timeout has to run out before
// the session can go on. The clock starts before the probe does, so the measured time covers the
// whole wait.
TEST_F(SessionTest, AProgramThatStopsAnsweringDoesNotHoldTheEnd) {
  SessionRun run("$CLIENT \"$READY\" --hang & echo $! > \"$DIR/hung.pid\"\n" + std::string(kBusyShell) +
                     "exec sleep 60\n",
                 300ms, 1500ms);
  StartBusy(run, 2);
  const pid_t hung = ProcessIdIn(run.Dir() / "hung.pid");

  const auto asked = std::chrono::steady_clock::now();
  const ProbeResult probe = run.RunInSession("leave_windows_probe", {"0"});
  EXPECT_EQ(probe.exitCode, 0);
  EXPECT_EQ(run.WaitForEnd(10s), 0) << run.Errors();
  EXPECT_GE(std::chrono::steady_clock::now() - asked, 1500ms) << "the hung program got its time";
  // Meanwhile the asking program's status line named it.
  std::ifstream statusLines(run.Dir() / "probe.err");
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string status((std::istreambuf_iterator<char>(statusLines)), std::istreambuf_iterator<char>());
  EXPECT_NE(status.find("status:  Waiting for xsmp_client to answer ...\n"), std::string::npos) << status;
  EXPECT_FALSE(ProcessRuns(hung));
  EXPECT_NE(run.Errors().find("program " + std::to_string(hung) + " did not answer"), std::string::npos)
      << run.Errors();
}

// The loop runs in the background of a subshell and looks for the file stop about every 20 ms; the
// shell itself has no closing exec and ends at once.
TEST_F(SessionTest, ADetachedProgramKeepsTheSessionAfterTheShellEnded) {
  SessionRun run(
      "(while [ ! -e \"$DIR/stop\" ]; do sleep 0.02; done & echo $! > \"$DIR/detached.pid\") \n"
      "echo $$ > \"$DIR/shell.tmp\" && mv \"$DIR/shell.tmp\" \"$DIR/shell.pid\"\n");
  run.Start();
  ASSERT_TRUE(run.WaitForFile("shell.pid"));
  // The session has taken the shell's end once the shell is gone: a zombie
  // until its parent, the session, collects it.
  const pid_t shell = ProcessIdIn(run.Dir() / "shell.pid");
  // kill is used and not ProcessRuns, which would already call a zombie ended.
  ASSERT_TRUE(WaitUntil([&] { return kill(shell, 0) != 0; }));
  EXPECT_TRUE(run.Running()) << run.WaitForEnd(0ms).value_or(-1) << run.Errors();
  std::ofstream(run.Dir() / "stop");
  EXPECT_EQ(run.WaitForEnd(5s), 0);
}

// second.pid comes from the second script alone, so its appearance shows that system.ini was read
// again. Running looks at the pid from Launch, so the same session process has to go on through
// the restart.
TEST_F(SessionTest, RestartStartsTheShellThatSystemIniNamesNow) {
  SessionRun run(std::string(kBusyShell) + "exec sleep 60\n");
  StartBusy(run, 1);
  const auto first = ProgramsOf(run);
  const std::string second =
      run.WriteShellScript("second.bat", "echo $$ > \"$DIR/second.pid\"\nexec sleep 60\n");
  std::ofstream(run.Windows().file("system.ini")) << "[boot]\r\nshell=" << second << "\r\n";

  EXPECT_EQ(run.RunInSession("leave_windows_probe", {"0x42"}).exitCode, 0);
  ASSERT_TRUE(run.WaitForFile("second.pid")) << run.Errors();
  EXPECT_TRUE(run.Running());
  EXPECT_TRUE(ProcessRuns(ProcessIdIn(run.Dir() / "second.pid")));
  for (const pid_t program : first) EXPECT_FALSE(ProcessRuns(program)) << program;
}

// The script writes "early" if kill -0 still finds the plain program, a zombie included, and
// "after" if it is gone. WriteScript adds no prelude, so $DIR is not set there and the folder
// comes as $1 from the row.
TEST_F(SessionTest, RebootRunsTheRebootRowOnceEveryProgramHasEnded) {
  SessionRun run(std::string(kBusyShell) + "exec sleep 60\n");
  run.WriteScript("reboot.sh",
                  "if kill -0 \"$(cat \"$1/plain.pid\")\" 2>/dev/null; then echo early; else echo after; fi "
                  "> \"$1/rebooted\"\n");
  std::ofstream(run.Windows().file("hostprog.ini"))
      << "[Session]\r\nreboot=/bin/sh " << (run.Dir() / "reboot.sh").string() << " " << run.Dir().string()
      << "\r\n";
  StartBusy(run, 1);

  EXPECT_EQ(run.RunInSession("leave_windows_probe", {"0x43"}).exitCode, 0);
  EXPECT_EQ(run.WaitForEnd(5s), 0);
  std::ifstream rebooted(run.Dir() / "rebooted");
  std::string when;
  rebooted >> when;
  // A command that never ran leaves no file, and when stays empty, which fails here too.
  EXPECT_EQ(when, "after");
}

// No program refused here, so the message has no second line naming one.
TEST_F(SessionTest, ARebootRowThatCannotStartRefusesTheRebootBeforeAnythingEnds) {
  SessionRun run(std::string(kBusyShell) + "exec sleep 60\n");
  std::ofstream(run.Windows().file("hostprog.ini")) << "[Session]\r\nreboot=no-such-reboot -f\r\n";
  StartBusy(run, 1);

  const ProbeResult probe = run.RunInSession("leave_windows_probe", {"0x43"});
  EXPECT_EQ(probe.exitCode, 3);
  EXPECT_EQ(probe.output, "message: Cannot quit WINDOWS at this time\n");
  EXPECT_NE(
      run.Errors().find("The reboot command \"no-such-reboot -f\" cannot start: No such file or directory; "
                        "the session goes on."),
      std::string::npos)
      << run.Errors();
  for (const pid_t program : ProgramsOf(run)) EXPECT_TRUE(ProcessRuns(program)) << program;
  EXPECT_TRUE(run.Running());
}

// The command can start, so the end is agreed with 0; its exit status 4 comes when it has run, and
// the session is then expected to exit with 1.
TEST_F(SessionTest, ARebootRowThatFailsAfterTheEndIsInTheSystemLog) {
  if (geteuid() != 0) GTEST_SKIP() << "a /dev of the session's own needs root";
  SessionRun run(std::string(kBusyShell) + "exec sleep 60\n");
  run.WriteScript("reboot.sh", "exit 4\n");
  const std::string row = "/bin/sh " + (run.Dir() / "reboot.sh").string();
  std::ofstream(run.Windows().file("hostprog.ini")) << "[Session]\r\nreboot=" << row << "\r\n";
  // Bound before the session starts, so that the socket is there whenever it logs.
  const int log = BindLogSocket((run.Dir() / "log").string());
  ASSERT_GE(log, 0);
  // with_private_log makes /dev/log a link to the socket and then becomes kavelto-session by
  // execv, so the pid that run holds is the session's.
  run.SetLauncher({BuiltProgramPath("with_private_log").string(), (run.Dir() / "log").string(),
                   (run.Dir() / "dev").string()});
  StartBusy(run, 1);

  EXPECT_EQ(run.RunInSession("leave_windows_probe", {"0x43"}).exitCode, 0);
  EXPECT_EQ(run.WaitForEnd(5s), 1) << run.Errors();
  const std::string line = ReceiveLogLine(log);
  close(log);
  const std::string told = "kavelto-session: The reboot command \"" + row + "\" ended with exit status 4.";
  // Only the end is compared, as the log call may put its own prefix before the text.
  EXPECT_TRUE(line.ends_with(told)) << line;
}

// The constructor's shell.bat is passed over, as system.ini is written anew. progman.bat needs the
// prelude of WriteShellScript, since Start waits for sm.txt.
TEST_F(SessionTest, AShellThatCannotStartFallsBackToProgramManagerAndSaysWhy) {
  SessionRun run("");
  run.WriteShellScript("progman.bat", "echo $$ > \"$DIR/progman.pid\"\nexec sleep 60\n");
  std::ofstream(run.Windows().file("system.ini")) << "[boot]\r\nshell=c:\\no\\such\\shell.exe\r\n";
  std::ofstream(run.Windows().file("hostprog.ini"))
      << "[Programs]\r\nprogman.exe=/bin/sh " << (run.Dir() / "progman.bat").string() << "\r\n";
  run.Start();
  ASSERT_TRUE(run.WaitForFile("progman.pid"));
  const std::string why =
      "The shell \"c:\\no\\such\\shell.exe\" of system.ini cannot start (path not found); starting "
      "progman.exe.";
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  bool told = false, boxShown = false;
  // Both must hold in the same round. The error file is only appended to, so told stays true once
  // it is.
  while (!(told && boxShown) && std::chrono::steady_clock::now() < deadline) {
    told = run.Errors().find(why) != std::string::npos;
    boxShown = platform::ActivateTopLevelWindow("kavelto-session");
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(told) << run.Errors();
  EXPECT_TRUE(boxShown);
  // A dialog that the window manager keeps above the desktop's windows.
  const WindowKind box = KindOfWindow("kavelto-session");
  EXPECT_TRUE(box.types.contains("_NET_WM_WINDOW_TYPE_DIALOG"));
  EXPECT_TRUE(box.states.contains("_NET_WM_STATE_ABOVE"));
  EXPECT_TRUE(run.Running());
}

// An empty progman.exe= row (a first start before any desktop was installed)
// is looked up again at each start, and stays empty; with nothing to find the
// message says which row of which file to change.
TEST_F(SessionTest, AnEmptyProgramManagerRowIsLookedUpAgainAtEachStart) {
  for (const bool desktopInstalled : {true, false}) {
    SessionRun run("");
    const std::filesystem::path bin = run.Dir() / "bin";
    std::filesystem::create_directories(bin);
    if (desktopInstalled) {
      // PATH will hold just this folder, hence the full path of sleep.
      std::ofstream(bin / "x-session-manager")
          << "#!/bin/sh\necho $$ > '" << (run.Dir() / "desktop.pid").string() << "'\nexec /bin/sleep 60\n";
      std::filesystem::permissions(bin / "x-session-manager", std::filesystem::perms::owner_all);
    }
    std::ofstream(run.Windows().file("system.ini")) << "[boot]\r\nshell=progman.exe\r\n";
    const std::string table = "[Programs]\r\nprogman.exe=\r\n";
    std::ofstream(run.Windows().file("hostprog.ini")) << table;
    // Copied, because setenv may invalidate the pointer from getenv.
    const std::string path = std::getenv("PATH");
    // The child takes PATH as it is at the launch, so a desktop installed on the test machine is
    // not found through it; the test's own PATH returns right after.
    setenv("PATH", bin.c_str(), 1);
    // Start would time out here, as neither round runs a shell that writes sm.txt.
    run.Launch();
    setenv("PATH", path.c_str(), 1);
    if (desktopInstalled) {
      EXPECT_TRUE(run.WaitForFile("desktop.pid")) << run.Errors();
    } else {
      const std::string why =
          "The shell \"progman.exe\" of system.ini cannot start: no desktop session program is "
          "installed; install a desktop, or name its session program in [Programs] "
          "progman.exe= of " +
          run.Dir().string() + "/hostprog.ini.";
      const auto deadline = std::chrono::steady_clock::now() + 5s;
      while (run.Errors().find(why) == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
      EXPECT_NE(run.Errors().find(why), std::string::npos) << run.Errors();
    }
    std::ifstream kept(run.Windows().file("hostprog.ini"));
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), table);
  }
}

// The 4 s wait at the end is shorter than the 10 s grace period, so an end by SIGKILL after that
// period would come too late to pass.
TEST_F(SessionTest, KaveltoAgreesAndClosesItselfWhenTheSessionEnds) {
  // Kavelto ignores SIGTERM here, so only closing by itself ends it before the
  // grace period is out.
  SessionRun run("trap '' TERM\nexec '" + BuiltProgramPath("kavelto").string() + "'\n", 10s);
  run.Start();
  std::string title = "Kavelto - c:" + run.Dir().string() + "/default.stp";
  std::replace(title.begin(), title.end(), '/', '\\');
  // The first 10 characters, "Kavelto - ", keep their case and only the path is lowered: a folder
  // /tmp/Ab gives "Kavelto - c:\tmp\ab\default.stp". tolower needs the unsigned char, as a
  // negative value is undefined for it.
  std::transform(title.begin() + 10, title.end(), title.begin() + 10,
                 [](unsigned char c) { return std::tolower(c); });
  const auto shown = std::chrono::steady_clock::now() + 10s;
  while (!platform::ActivateTopLevelWindow(title) && std::chrono::steady_clock::now() < shown)
    std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(platform::ActivateTopLevelWindow(title)) << title;

  EXPECT_EQ(run.RunInSession("leave_windows_probe", {"0"}).exitCode, 0);
  EXPECT_EQ(run.WaitForEnd(4s), 0);
}

}  // namespace
}  // namespace kavelto::testing
