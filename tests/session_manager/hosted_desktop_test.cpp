// Xfce hosted by kavelto-session: the desktop comes up whole under its own
// session manager, with its own names and Kavelto's list run, and its own
// log-out ends the whole session.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/session_manager/hosted_xfce.h"

namespace kavelto::testing {
namespace {

using namespace std::chrono_literals;

class HostedDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HostedXfce::Available()) GTEST_SKIP() << "Xfce's session, window manager or panel is not installed";
  }
  // Starts the session and waits for the desktop's manager, window manager and panel.
  static void StartXfce(HostedXfce& xfce) {
    xfce.Start();
    for (const char* program : {"xfce4-session", "xfwm4", "xfce4-panel"})
      ASSERT_GT(xfce.WaitForProgram(program, 15s), 0) << program << " is not running\n" << xfce.Errors();
  }
};

TEST_F(HostedDesktopTest, XfceComesUpWholeUnderItsOwnNamesAndKaveltosListRuns) {
  HostedXfce xfce;
  ASSERT_NO_FATAL_FAILURE(StartXfce(xfce));
  ASSERT_TRUE(xfce.WaitForFile("xfce-only.env", 15s)) << "the entry shown only in Xfce did not start";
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

}  // namespace
}  // namespace kavelto::testing
