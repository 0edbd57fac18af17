// ExitWindows inside another desktop's session: xfce4-session asks its
// programs the same way, whether it is reached as their XSMP manager or, with
// no SESSION_MANAGER (as on Wayland), on the session bus; one that refuses
// makes LeaveWindows return, told once, with nothing ended; without it the
// session ends.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/session_manager/foreign_session.h"

namespace kavelto::testing {
namespace {

using namespace std::chrono_literals;

enum class Route { Xsmp, SessionBus };

class ForeignSessionTest : public ::testing::TestWithParam<Route> {
 protected:
  void SetUp() override {
    if (!ForeignSession::Available()) GTEST_SKIP() << "xfce4-session, dbus-daemon or Xvfb is not installed";
  }
  static ProbeResult LeaveWindows(const ForeignSession& session) {
    return GetParam() == Route::Xsmp ? session.RunInSession("leave_windows_probe", {"0"})
                                     : session.RunOnSessionBus("leave_windows_probe", {"0"});
  }
  // The clients are children of the test, so their end is reaped here.
  static bool Ended(pid_t client) {
    int status = 0;
    for (int i = 0; i < 500; ++i) {
      if (waitpid(client, &status, WNOHANG) == client) return true;
      usleep(10'000);
    }
    return false;
  }
};

TEST_P(ForeignSessionTest, ARefusingProgramKeepsTheSessionAndIsToldOnce) {
  ForeignSession session;
  const pid_t refuser = session.StartClient(true);
  const pid_t other = session.StartClient(false);
  const ProbeResult probe = LeaveWindows(session);
  EXPECT_EQ(probe.exitCode, 3);
  EXPECT_EQ(probe.output, "message: Cannot quit WINDOWS at this time\n");
  EXPECT_TRUE(std::filesystem::exists(session.Dir() / "ready" / (std::to_string(refuser) + ".asked")));
  EXPECT_TRUE(ProcessRuns(refuser));
  EXPECT_TRUE(ProcessRuns(other));
  EXPECT_FALSE(session.EndsWithin(200ms));
}

TEST_P(ForeignSessionTest, WhenEveryProgramAgreesTheSessionEnds) {
  ForeignSession session;
  const pid_t client = session.StartClient(false);
  const ProbeResult probe = LeaveWindows(session);
  EXPECT_EQ(probe.exitCode, 0);
  EXPECT_EQ(probe.output, "");
  EXPECT_TRUE(session.EndsWithin(10s));
  EXPECT_TRUE(Ended(client));
}

INSTANTIATE_TEST_SUITE_P(Routes, ForeignSessionTest, ::testing::Values(Route::Xsmp, Route::SessionBus),
                         [](const auto& info) { return info.param == Route::Xsmp ? "Xsmp" : "SessionBus"; });

}  // namespace
}  // namespace kavelto::testing
