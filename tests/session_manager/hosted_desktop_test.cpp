// Xfce and LXQt hosted by kavelto-session: the desktop comes up whole under
// its own session manager, with its own names and Kavelto's list run;
// LeaveWindows asks every program of the desktop (through Xfce's manager, or
// as kavelto-session's own clients in LXQt, whose manager speaks no XSMP)
// before anything ends, restarts or ends the whole session; the desktop's own
// log-out ends the whole session.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "tests/session_manager/hosted_session.h"

namespace kavelto::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto kRefusal = "message: Cannot quit WINDOWS at this time\nxsmp_client refused to end.\n";
constexpr auto kRefusalFrench =
    "message: Impossible de quitter WINDOWS en ce moment\nxsmp_client a refusé de se terminer.\n";

class HostedDesktopTest : public ::testing::TestWithParam<const TestDesktop*> {
 protected:
  void SetUp() override {
    if (!HostedSession::Available(Desktop()))
      GTEST_SKIP() << Desktop().name << "'s session, window manager or panel is not installed";
  }
  static const TestDesktop& Desktop() { return *GetParam(); }
  // Starts the session and waits for the desktop's manager, window manager and
  // panel, and for its autostart entries.
  static void StartDesktop(HostedSession& session) {
    session.Start();
    for (const std::string& program : Desktop().programs)
      ASSERT_GT(session.WaitForProgram(program, 15s), 0) << program << " is not running\n"
                                                         << session.Errors();
    ASSERT_TRUE(session.WaitForFile("desktop-only.env", 15s))
        << "the entry shown only in the desktop did not start";
  }
  // The desktop's own programs and one no session manager knows.
  static std::map<std::string, pid_t> DesktopPrograms(const HostedSession& session) {
    std::map<std::string, pid_t> programs;
    for (const std::string& program : Desktop().programs)
      programs[program] = session.WaitForProgram(program, 15s);
    programs["sleep"] = session.WaitForProgram("sleep", 15s);
    return programs;
  }
};

TEST_P(HostedDesktopTest, TheDesktopComesUpWholeUnderItsOwnNamesAndKaveltosListRuns) {
  HostedSession session(Desktop());
  ASSERT_NO_FATAL_FAILURE(StartDesktop(session));
  EXPECT_EQ(session.AutostartVariable("XDG_CURRENT_DESKTOP"), Desktop().desktopName);
  EXPECT_EQ(session.AutostartVariable("XDG_SESSION_DESKTOP"), Desktop().sessionName);
  EXPECT_EQ(session.AutostartVariable("DESKTOP_SESSION"), Desktop().sessionName);
  // A desktop's own XSMP manager holds its programs, and kavelto-session stays
  // reachable beside it; else kavelto-session holds them.
  const auto programsManager = session.AutostartVariable("SESSION_MANAGER");
  const auto kaveltoManager = session.AutostartVariable("KAVELTO_SESSION_MANAGER");
  ASSERT_TRUE(programsManager && kaveltoManager);
  EXPECT_FALSE(kaveltoManager->empty());
  EXPECT_EQ(*programsManager != *kaveltoManager, Desktop().ownsItsPrograms);
  EXPECT_TRUE(session.WaitForFile("list.ran", 30s)) << "Kavelto's list did not run";
  EXPECT_TRUE(session.Running()) << session.Errors();
}

TEST_P(HostedDesktopTest, TheDesktopsOwnLogOutEndsTheWholeSession) {
  HostedSession session(Desktop());
  ASSERT_NO_FATAL_FAILURE(StartDesktop(session));
  ASSERT_GT(session.WaitForProgram("sleep", 15s), 0);
  const auto programs = session.Programs();
  // What the panel's Log Out runs, which asks the desktop's manager on D-Bus.
  EXPECT_EQ(session.LogOut(), 0);
  EXPECT_EQ(session.WaitForEnd(15s), 0) << session.Errors();
  for (const pid_t program : programs) EXPECT_FALSE(ProcessRuns(program)) << program;
}

TEST_P(HostedDesktopTest, ARefusingProgramOfTheDesktopKeepsEverythingRunningAndIsToldOnce) {
  HostedSession session(Desktop());
  ASSERT_NO_FATAL_FAILURE(StartDesktop(session));
  const pid_t refuser = session.StartClient(HostedSession::Client::Refusing);
  const pid_t other = session.StartClient(HostedSession::Client::Agreeing);
  const auto desktop = DesktopPrograms(session);

  // The refuser is named, also where the desktop's own manager asked it.
  const ProbeResult probe = session.RunInSession("leave_windows_probe", {"0"});
  EXPECT_EQ(probe.exitCode, 3);
  EXPECT_EQ(probe.output, kRefusal);
  const ProbeResult french = session.RunInSession("leave_windows_probe", {"0", "FR"});
  EXPECT_EQ(french.exitCode, 3);
  EXPECT_EQ(french.output, kRefusalFrench);
  EXPECT_TRUE(std::filesystem::exists(session.Dir() / "ready" / (std::to_string(refuser) + ".asked")));
  EXPECT_TRUE(ProcessRuns(refuser));
  EXPECT_TRUE(ProcessRuns(other));
  for (const auto& [name, program] : desktop) EXPECT_TRUE(ProcessRuns(program)) << name;
  EXPECT_TRUE(session.Running()) << session.Errors();
}

// While xfce4-session decides, the asking program's status line names it.
TEST_P(HostedDesktopTest, WhileTheDesktopsManagerDecidesTheStatusLineNamesIt) {
  if (!Desktop().ownsItsPrograms) GTEST_SKIP() << Desktop().name << "'s programs are kavelto-session's";
  HostedSession session(Desktop());
  ASSERT_NO_FATAL_FAILURE(StartDesktop(session));
  session.StartClient(HostedSession::Client::Refusing);
  EXPECT_EQ(session.RunInSession("leave_windows_probe", {"0"}).exitCode, 3);
  std::ifstream statusLines(session.Dir() / "probe.err");
  const std::string status((std::istreambuf_iterator<char>(statusLines)), std::istreambuf_iterator<char>());
  EXPECT_NE(status.find("status:  Waiting for xfce4-session to answer ...\n"), std::string::npos) << status;
}

TEST_P(HostedDesktopTest, WhenEveryProgramAgreesTheWholeSessionEnds) {
  HostedSession session(Desktop());
  ASSERT_NO_FATAL_FAILURE(StartDesktop(session));
  const pid_t client = session.StartClient(HostedSession::Client::Agreeing);
  const auto programs = session.Programs();

  const ProbeResult probe = session.RunInSession("leave_windows_probe", {"0"});
  EXPECT_EQ(probe.exitCode, 0);
  EXPECT_EQ(probe.output, "");
  EXPECT_EQ(session.WaitForEnd(15s), 0) << session.Errors();
  EXPECT_TRUE(std::filesystem::exists(session.Dir() / "ready" / (std::to_string(client) + ".asked")));
  for (const pid_t program : programs) EXPECT_FALSE(ProcessRuns(program)) << program;
}

// A program of the desktop that hangs when asked holds the shutdown; an end
// of the session (the display manager's SIGTERM) does not wait for it.
TEST_P(HostedDesktopTest, AnEndOfTheSessionDoesNotWaitForAHungProgramOfTheDesktop) {
  HostedSession session(Desktop());
  ASSERT_NO_FATAL_FAILURE(StartDesktop(session));
  const pid_t hung = session.StartClient(HostedSession::Client::Hanging);
  const pid_t probe = session.StartProbe({"0"});
  ASSERT_TRUE(session.WaitForFile("ready/" + std::to_string(hung) + ".asked", 15s));
  session.Stop();
  EXPECT_EQ(session.WaitForEnd(10s), 0) << session.Errors();
  kill(probe, SIGKILL);
  waitpid(probe, nullptr, 0);
}

TEST_P(HostedDesktopTest, RestartBringsTheDesktopUpAgain) {
  HostedSession session(Desktop());
  ASSERT_NO_FATAL_FAILURE(StartDesktop(session));
  const std::string& managerName = Desktop().programs.front();
  const std::string& panelName = Desktop().programs.back();
  const pid_t firstManager = session.WaitForProgram(managerName, 0s);
  const pid_t firstPanel = session.WaitForProgram(panelName, 0s);

  EXPECT_EQ(session.RunInSession("leave_windows_probe", {"0x42"}).exitCode, 0);
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  pid_t manager = -1, panel = -1;
  while ((manager <= 0 || manager == firstManager || panel <= 0 || panel == firstPanel) &&
         std::chrono::steady_clock::now() < deadline) {
    manager = session.WaitForProgram(managerName, 0s);
    panel = session.WaitForProgram(panelName, 0s);
  }
  EXPECT_FALSE(ProcessRuns(firstManager));
  EXPECT_FALSE(ProcessRuns(firstPanel));
  EXPECT_GT(manager, 0);
  EXPECT_NE(manager, firstManager);
  EXPECT_GT(panel, 0);
  EXPECT_NE(panel, firstPanel);
  EXPECT_TRUE(session.Running()) << session.Errors();
}

// Outside a Kavelto session, in LXQt's own, Kavelto asks LXQt's manager on the
// session bus, and the whole session ends.
TEST(DesktopsOwnSessionTest, KaveltoEndsLxqtsOwnSessionThroughItsBusInterface) {
  if (!HostedSession::Available(Lxqt()))
    GTEST_SKIP() << "LXQt's session, window manager or panel is not installed";
  HostedSession session(Lxqt());
  session.StartDesktopAlone();
  ASSERT_GT(session.WaitForProgram("lxqt-panel", 15s), 0) << session.Errors();
  ASSERT_TRUE(session.WaitForFile("desktop-only.env", 15s));
  const auto programs = session.Programs();

  const ProbeResult probe = session.RunInSession("leave_windows_probe", {"0"});
  EXPECT_EQ(probe.exitCode, 0) << probe.output;
  EXPECT_EQ(probe.output, "");
  EXPECT_TRUE(session.WaitForEnd(15s)) << session.Errors();
  // LXQt ends its programs as it ends, the last of them maybe just after it.
  const auto deadline = std::chrono::steady_clock::now() + 15s;
  for (const pid_t program : programs) {
    while (ProcessRuns(program) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(ProcessRuns(program)) << program;
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, HostedDesktopTest, ::testing::Values(&Xfce(), &Lxqt()),
                         [](const auto& info) { return info.param->name; });

}  // namespace
}  // namespace kavelto::testing
