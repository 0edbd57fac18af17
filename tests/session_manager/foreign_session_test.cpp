// ExitWindows inside another desktop's session: xfce4-session asks its
// programs the same way; one that refuses makes LeaveWindows return, told
// once, with nothing ended; without it the session ends.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/session_manager/foreign_session.h"

namespace kavelto::testing {
namespace {

using namespace std::chrono_literals;

class ForeignSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ForeignSession::Available()) GTEST_SKIP() << "xfce4-session, dbus-daemon or Xvfb is not installed";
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

TEST_F(ForeignSessionTest, ARefusingProgramKeepsTheSessionAndIsToldOnce) {
  ForeignSession session;
  const pid_t refuser = session.StartClient(true);
  const pid_t other = session.StartClient(false);
  const ProbeResult probe = session.RunInSession("leave_windows_probe", {"0"});
  EXPECT_EQ(probe.exitCode, 3);
  EXPECT_EQ(probe.output, "message: Cannot quit WINDOWS at this time\n");
  EXPECT_TRUE(std::filesystem::exists(session.Dir() / "ready" / (std::to_string(refuser) + ".asked")));
  EXPECT_TRUE(ProcessRuns(refuser));
  EXPECT_TRUE(ProcessRuns(other));
  EXPECT_FALSE(session.EndsWithin(200ms));
}

TEST_F(ForeignSessionTest, WhenEveryProgramAgreesTheSessionEnds) {
  ForeignSession session;
  const pid_t client = session.StartClient(false);
  const ProbeResult probe = session.RunInSession("leave_windows_probe", {"0"});
  EXPECT_EQ(probe.exitCode, 0);
  EXPECT_EQ(probe.output, "");
  EXPECT_TRUE(session.EndsWithin(10s));
  EXPECT_TRUE(Ended(client));
}

}  // namespace
}  // namespace kavelto::testing
