// kavelto-session's XSMP server against libSM's clients and against
// connections meant to harm it: client ids, another user's clients, partial
// messages, idle connections by the thousand, a listener that cannot accept.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "tests/session_manager/raw_connections.h"
#include "tests/session_manager/session_run.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/unprivileged_run.h"

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kIdleShell = "exec sleep 60\n";
constexpr int kFlood = 1100;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Sets the session's limit of open files, as a login gives it a small one.
void LimitOpenFiles(pid_t process, rlim_t most) {
  rlimit limit{};
  ASSERT_EQ(prlimit(process, RLIMIT_NOFILE, nullptr, &limit), 0);
  limit.rlim_cur = most;
  ASSERT_EQ(prlimit(process, RLIMIT_NOFILE, &limit, nullptr), 0);
}

rlim_t OpenFiles(pid_t process) {
  rlim_t count = 0;
  for ([[maybe_unused]] const auto& entry :
       fs::directory_iterator("/proc/" + std::to_string(process) + "/fd"))
    ++count;
  return count;
}

class XsmpServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbDesktop::Available()) GTEST_SKIP() << "Xvfb is not installed";
  }
  static bool AsRoot() { return geteuid() == 0; }
  // Ends the session by SIGTERM, as a logout does, and expects it gone promptly.
  static void ExpectPromptEndOnSigterm(SessionRun& run) {
    ASSERT_TRUE(run.Running()) << run.Errors();
    kill(run.Process(), SIGTERM);
    EXPECT_EQ(run.WaitForEnd(3s), 0) << run.Errors();
  }
};

TEST_F(XsmpServerTest, AnUnknownPreviousIdGetsANewIdAndOneItGaveOutComesBack) {
  SessionRun run(kIdleShell);
  run.Start();

  const ProbeResult unknown = run.RunInSession("xsmp_register_probe", {"2", "1unknown-0-0"});
  ASSERT_EQ(unknown.exitCode, 0) << run.Errors();
  const auto ids = Lines(unknown.output);
  ASSERT_EQ(ids.size(), 2u) << unknown.output;
  EXPECT_NE(ids[0], ids[1]);
  for (const auto& id : ids) {
    EXPECT_FALSE(id.empty());
    EXPECT_NE(id, "1unknown-0-0");
  }
  // Both have gone: the id is this manager's own and free again.
  const ProbeResult again = run.RunInSession("xsmp_register_probe", {"1", ids[0]});
  EXPECT_EQ(Lines(again.output), std::vector<std::string>{ids[0]});
}

TEST_F(XsmpServerTest, AnotherUsersClientIsRefusedEvenWithTheCookie) {
  if (!AsRoot()) GTEST_SKIP() << "runs a client as another user";
  TempWindowsDir nobodys;
  SessionRun run(kIdleShell);
  run.Start();
  fs::copy_file(run.Dir() / "iceauthority", nobodys.file("iceauthority"));

  EXPECT_EQ(run.RunInSession("xsmp_register_probe", {"1"}).exitCode, 0) << "the session's own user registers";
  RunAsUnprivileged(nobodys.host(), [&] {
    setenv("ICEAUTHORITY", nobodys.file("iceauthority").c_str(), 1);
    const ProbeResult stranger =
        RunWithSessionManager(run.SessionManager(), "xsmp_register_probe", {"1"}, nobodys.file("probe.err"));
    EXPECT_EQ(stranger.exitCode, 1) << stranger.output;
  });
  ExpectPromptEndOnSigterm(run);
}

// Whatever waits on the listener, a real client registers at once, the session
// closes every such connection in time (at once for another user's, after the
// time to authenticate for its own user's) without spinning or filling its log,
// and SIGTERM still ends it.
TEST_F(XsmpServerTest, StrangersAndIdleConnectionsDoNotKeepAClientFromRegistering) {
  const int flood = std::min<long>(kFlood, RaiseOpenFileLimit(kFlood + 200) - 200);
  const struct {
    const char* attack;
    bool anotherUser;
    int connections;
    std::string bytes;
  } rows[] = {
      {"one byte from another user", true, 1, "B"},
      {"one byte from this user", false, 1, "B"},
      // Its byte order whole, then the header of a connection setup without its body.
      {"a header without its body from this user", false, 1,
       std::string("\0\1\0\0\0\0\0\0\0\2\1\1\12\0\0\0", 16)},
      {"idle connections of another user", true, flood, ""},
      {"idle connections of this user", false, flood, ""},
  };
  for (const auto& row : rows) {
    if (row.anotherUser && !AsRoot()) continue;
    SCOPED_TRACE(row.attack);
    SessionRun run(kIdleShell);
    run.Start();
    // Fewer descriptors than the flood has connections.
    ASSERT_NO_FATAL_FAILURE(LimitOpenFiles(run.Process(), 256));
    const long ticksBefore = ProcessorTicks(run.Process());

    const std::string listener = ListenerPath(run.SessionManager());
    std::optional<RawConnections> own;
    std::optional<NobodysConnections> strangers;
    if (row.anotherUser)
      strangers.emplace(listener, row.connections, row.bytes);
    else
      own.emplace(listener, row.connections, row.bytes);
    EXPECT_EQ(own ? own->Opened() : strangers->Opened(), row.connections);

    const auto asked = Clock::now();
    const ProbeResult client = run.RunInSession("xsmp_register_probe", {"1"});
    EXPECT_EQ(client.exitCode, 0) << run.Errors();
    // Kept waiting, it would register only once the others' time to
    // authenticate (5 s) is out.
    EXPECT_LT(Clock::now() - asked, 3s);

    constexpr auto kAllClosed = 15s;
    EXPECT_TRUE(own ? own->WaitUntilAllClosed(kAllClosed) : strangers->WaitUntilAllClosed(kAllClosed));
    EXPECT_LT(ProcessorTicks(run.Process()) - ticksBefore, sysconf(_SC_CLK_TCK) / 2) << "it spins";
    EXPECT_LT(run.Errors().size(), 1024u) << run.Errors();
    ExpectPromptEndOnSigterm(run);
  }
}

TEST_F(XsmpServerTest, WhenAcceptFailsTheSessionWaitsWithoutSpinningOrFillingItsLog) {
  SessionRun run(kIdleShell);
  run.Start();
  // Room for two more descriptors: the third connection cannot be accepted.
  ASSERT_NO_FATAL_FAILURE(LimitOpenFiles(run.Process(), OpenFiles(run.Process()) + 2));
  const long ticksBefore = ProcessorTicks(run.Process());
  {
    RawConnections own(ListenerPath(run.SessionManager()), 50, "");
    // libICE's transport writes this line at each failed accept.
    const auto failedAccepts = [&] { return Occurrences(run.Errors(), "accept() failed"); };
    const auto waitForFailedAccepts = [&](std::size_t count) {
      const auto deadline = Clock::now() + 15s;
      while (failedAccepts() < count && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
      return failedAccepts() >= count;
    };
    ASSERT_TRUE(waitForFailedAccepts(1)) << run.Errors();
    // The connections it could accept are closed once their time to
    // authenticate is out; meanwhile it must neither spin nor write.
    EXPECT_TRUE(own.WaitUntilClosed(1, 10s));
    // Waiting connections are then accepted in their place until an accept
    // fails again: a second run of failures, which is not told again.
    EXPECT_TRUE(waitForFailedAccepts(failedAccepts() + 1)) << run.Errors();
  }
  // With those connections gone the session has room again.
  ProbeResult client;
  const auto deadline = Clock::now() + 15s;
  do client = run.RunInSession("xsmp_register_probe", {"1"});
  while (client.exitCode != 0 && Clock::now() < deadline);
  EXPECT_EQ(client.exitCode, 0) << run.Errors();

  const std::string errors = run.Errors();
  constexpr auto kTold = "cannot accept a session client (Too many open files)";
  EXPECT_NE(errors.find(kTold), std::string::npos) << errors;
  EXPECT_EQ(errors.find(kTold), errors.rfind(kTold)) << "told once";
  EXPECT_LT(errors.size(), 1024u) << errors;
  EXPECT_LT(ProcessorTicks(run.Process()) - ticksBefore, sysconf(_SC_CLK_TCK) / 2) << "it spins";
  ExpectPromptEndOnSigterm(run);
}

}  // namespace
}  // namespace kavelto::testing
