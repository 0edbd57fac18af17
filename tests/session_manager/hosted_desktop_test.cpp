// Xfce hosted by kavelto-session: the desktop comes up whole under its own
// session manager, with its own names and Kavelto's list run; LeaveWindows
// asks every program of the desktop through Xfce's manager before anything
// ends, restarts or ends the whole session; the desktop's own log-out ends the
// whole session.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

#include "tests/session_manager/hosted_xfce.h"

namespace kavelto::testing {
namespace {

using namespace std::chrono_literals;

class HostedDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HostedXfce::Available()) GTEST_SKIP() << "Xfce's session, window manager or panel is not installed";
  }
  // Starts the session and waits for the desktop's manager, window manager and
  // panel, and for its autostart entries.
  static void StartXfce(HostedXfce& xfce) {
    xfce.Start();
    for (const char* program : {"xfce4-session", "xfwm4", "xfce4-panel"})
      ASSERT_GT(xfce.WaitForProgram(program, 15s), 0) << program << " is not running\n" << xfce.Errors();
    ASSERT_TRUE(xfce.WaitForFile("xfce-only.env", 15s)) << "the entry shown only in Xfce did not start";
  }
};

TEST_F(HostedDesktopTest, XfceComesUpWholeUnderItsOwnNamesAndKaveltosListRuns) {
  HostedXfce xfce;
  ASSERT_NO_FATAL_FAILURE(StartXfce(xfce));
  EXPECT_EQ(xfce.AutostartVariable("XDG_CURRENT_DESKTOP"), "XFCE");
  EXPECT_EQ(xfce.AutostartVariable("XDG_SESSION_DESKTOP"), "xfce");
  EXPECT_EQ(xfce.AutostartVariable("DESKTOP_SESSION"), "xfce");
  // Xfce's programs are its manager's; kavelto-session stays reachable beside it.
  const auto desktopManager = xfce.AutostartVariable("SESSION_MANAGER");
  const auto kaveltoManager = xfce.AutostartVariable("KAVELTO_SESSION_MANAGER");
  ASSERT_TRUE(desktopManager && kaveltoManager);
  EXPECT_NE(*desktopManager, *kaveltoManager);
  EXPECT_FALSE(kaveltoManager->empty());
  EXPECT_TRUE(xfce.WaitForFile("list.ran", 30s)) << "Kavelto's list did not run";
  EXPECT_TRUE(xfce.Running()) << xfce.Errors();
}

TEST_F(HostedDesktopTest, TheDesktopsOwnLogOutEndsTheWholeSession) {
  HostedXfce xfce;
  ASSERT_NO_FATAL_FAILURE(StartXfce(xfce));
  ASSERT_GT(xfce.WaitForProgram("sleep", 15s), 0);
  const auto programs = xfce.Programs();
  // The panel's Log Out action runs this, which asks xfce4-session on D-Bus.
  const pid_t logout = StartWithSessionManager("", {"/usr/bin/xfce4-session-logout", "--logout", "--fast"},
                                               -1, xfce.Dir() / "logout.err");
  int status = -1;
  waitpid(logout, &status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(xfce.WaitForEnd(15s), 0) << xfce.Errors();
  for (const pid_t program : programs) EXPECT_FALSE(ProcessRuns(program)) << program;
}

TEST_F(HostedDesktopTest, ARefusingProgramOfTheDesktopKeepsEverythingRunningAndIsToldOnce) {
  HostedXfce xfce;
  ASSERT_NO_FATAL_FAILURE(StartXfce(xfce));
  const pid_t refuser = xfce.StartClient(HostedXfce::Client::Refusing);
  const pid_t other = xfce.StartClient(HostedXfce::Client::Agreeing);
  std::vector<pid_t> desktop;
  for (const char* program : {"xfce4-session", "xfwm4", "xfce4-panel", "sleep"})
    desktop.push_back(xfce.WaitForProgram(program, 15s));

  const ProbeResult probe = xfce.RunInSession("leave_windows_probe", {"0"});
  EXPECT_EQ(probe.exitCode, 3);
  EXPECT_EQ(probe.output, "message: Cannot quit WINDOWS at this time\n");
  // Meanwhile the asking program's status line named the desktop's manager.
  std::ifstream statusLines(xfce.Dir() / "probe.err");
  const std::string status((std::istreambuf_iterator<char>(statusLines)), std::istreambuf_iterator<char>());
  EXPECT_NE(status.find("status:  Waiting for xfce4-session to answer ...\n"), std::string::npos) << status;
  EXPECT_TRUE(std::filesystem::exists(xfce.Dir() / "ready" / (std::to_string(refuser) + ".asked")));
  EXPECT_TRUE(ProcessRuns(refuser));
  EXPECT_TRUE(ProcessRuns(other));
  for (const pid_t program : desktop) EXPECT_TRUE(ProcessRuns(program)) << program;
  EXPECT_TRUE(xfce.Running()) << xfce.Errors();
}

TEST_F(HostedDesktopTest, WhenEveryProgramAgreesTheWholeSessionEnds) {
  HostedXfce xfce;
  ASSERT_NO_FATAL_FAILURE(StartXfce(xfce));
  const pid_t client = xfce.StartClient(HostedXfce::Client::Agreeing);
  const auto programs = xfce.Programs();

  const ProbeResult probe = xfce.RunInSession("leave_windows_probe", {"0"});
  EXPECT_EQ(probe.exitCode, 0);
  EXPECT_EQ(probe.output, "");
  EXPECT_EQ(xfce.WaitForEnd(15s), 0) << xfce.Errors();
  EXPECT_TRUE(std::filesystem::exists(xfce.Dir() / "ready" / (std::to_string(client) + ".asked")));
  for (const pid_t program : programs) EXPECT_FALSE(ProcessRuns(program)) << program;
}

// A program of the desktop that hangs when asked holds the desktop's manager;
// an end of the session (the display manager's SIGTERM) does not wait for it.
TEST_F(HostedDesktopTest, AnEndOfTheSessionDoesNotWaitForAHungProgramOfTheDesktop) {
  HostedXfce xfce;
  ASSERT_NO_FATAL_FAILURE(StartXfce(xfce));
  const pid_t hung = xfce.StartClient(HostedXfce::Client::Hanging);
  const pid_t probe = xfce.StartProbe({"0"});
  ASSERT_TRUE(xfce.WaitForFile("ready/" + std::to_string(hung) + ".asked", 15s));
  xfce.Stop();
  EXPECT_EQ(xfce.WaitForEnd(10s), 0) << xfce.Errors();
  kill(probe, SIGKILL);
  waitpid(probe, nullptr, 0);
}

TEST_F(HostedDesktopTest, RestartBringsTheDesktopUpAgain) {
  HostedXfce xfce;
  ASSERT_NO_FATAL_FAILURE(StartXfce(xfce));
  const pid_t firstManager = xfce.WaitForProgram("xfce4-session", 0s);
  const pid_t firstPanel = xfce.WaitForProgram("xfce4-panel", 0s);

  EXPECT_EQ(xfce.RunInSession("leave_windows_probe", {"0x42"}).exitCode, 0);
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  pid_t manager = -1, panel = -1;
  while ((manager <= 0 || manager == firstManager || panel <= 0 || panel == firstPanel) &&
         std::chrono::steady_clock::now() < deadline) {
    manager = xfce.WaitForProgram("xfce4-session", 0s);
    panel = xfce.WaitForProgram("xfce4-panel", 0s);
  }
  EXPECT_FALSE(ProcessRuns(firstManager));
  EXPECT_FALSE(ProcessRuns(firstPanel));
  EXPECT_GT(manager, 0);
  EXPECT_NE(manager, firstManager);
  EXPECT_GT(panel, 0);
  EXPECT_NE(panel, firstPanel);
  EXPECT_TRUE(xfce.Running()) << xfce.Errors();
}

}  // namespace
}  // namespace kavelto::testing
