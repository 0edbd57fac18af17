// ExitWindows in a GNOME session without SESSION_MANAGER (as on Wayland): GNOME's
// own manager, gnome-session, is asked on the session bus. A program holding a
// log-out inhibitor (gnome-session-inhibit, as an editor with unsaved work
// does) makes LeaveWindows return, told once, with the session kept; without
// one the session ends. gnome-session runs a session of the test's own with no
// components, on a bus of its own and a private stand-in for the system bus,
// which it needs to connect to.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "tests/session_manager/session_run.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/xvfb_desktop.h"

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const fs::path kGnomeSession = "/usr/libexec/gnome-session-binary";

bool WaitFor(const fs::path& file, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!fs::exists(file) || fs::file_size(file) == 0) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

class GnomeSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbDesktop::Available() || access(kGnomeSession.c_str(), X_OK) != 0)
      GTEST_SKIP() << "gnome-session or Xvfb is not installed";
    desktop_.emplace(XvfbDesktop::WindowManager::None);
    const std::string d = dir_.string();
    fs::create_directories(dir_ / "xdg/gnome-session/sessions");
    std::ofstream(dir_ / "xdg/gnome-session/sessions/kavelto-test.session")
        << "[GNOME Session]\nName=Kavelto test\nRequiredComponents=\n";
    // Each bus writes its address once it listens; the manager is up once
    // its name has an owner.
    std::ofstream(dir_ / "start.sh")
        << "export KAVELTO_GNOME_TEST='" << d << "' HOME='" << d << "' XDG_CONFIG_HOME='" << d
        << "/config' XDG_CONFIG_DIRS='" << d << "/xdg' XDG_CACHE_HOME='" << d << "/cache'\n"
        << "dbus-daemon --session --nofork --print-address=3 3>'" << d << "/system-bus' &\n"
        << "dbus-daemon --session --nofork --print-address=3 3>'" << d << "/bus' &\n"
        << "while [ ! -s '" << d << "/system-bus' ] || [ ! -s '" << d << "/bus' ]; do sleep 0.02; done\n"
        << "export DBUS_SYSTEM_BUS_ADDRESS=\"$(cat '" << d << "/system-bus')\"\n"
        << "export DBUS_SESSION_BUS_ADDRESS=\"$(cat '" << d << "/bus')\"\n"
        << "gdbus wait --session --timeout 30 org.gnome.SessionManager && echo up > '" << d << "/up' &\n"
        << "exec " << kGnomeSession.string() << " --builtin --session=kavelto-test\n";
    session_ =
        StartWithSessionManager("", {"/bin/sh", (dir_ / "start.sh").string()}, -1, dir_ / "session.err");
    ASSERT_GT(session_, 0);
    ASSERT_TRUE(WaitFor(dir_ / "up", 30s)) << FirstLine(dir_ / "session.err");
  }
  void TearDown() override {
    if (session_ <= 0) return;
    KillMarked("KAVELTO_GNOME_TEST=" + dir_.string());
    if (!ended_) waitpid(session_, nullptr, 0);
  }

  // Runs a program with the session's bus and no SESSION_MANAGER.
  ProbeResult OnSessionBus(const std::string& program, const std::vector<std::string>& arguments) {
    setenv("DBUS_SESSION_BUS_ADDRESS", FirstLine(dir_ / "bus").c_str(), 1);
    ProbeResult result = RunWithSessionManager("", program, arguments, dir_ / "probe.err");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    return result;
  }

  // Holds a log-out inhibitor, as gnome-session's own tool does, until the
  // test ends; returns once the manager counts it.
  void InhibitLogOut() {
    const std::string d = dir_.string();
    std::ofstream(dir_ / "inhibit.sh")
        << "export KAVELTO_GNOME_TEST='" << d << "' DBUS_SESSION_BUS_ADDRESS=\"$(cat '" << d << "/bus')\"\n"
        << "gnome-session-inhibit --inhibit logout --reason 'unsaved work' sleep 600 &\n"
        << "until gdbus call --session -d org.gnome.SessionManager -o /org/gnome/SessionManager"
        << " -m org.gnome.SessionManager.IsInhibited 1 | grep -q true; do sleep 0.02; done\n"
        << "echo held > '" << d << "/held'\n";
    ASSERT_GT(
        StartWithSessionManager("", {"/bin/sh", (dir_ / "inhibit.sh").string()}, -1, dir_ / "inhibit.err"),
        0);
    ASSERT_TRUE(WaitFor(dir_ / "held", 20s)) << FirstLine(dir_ / "inhibit.err");
  }

  bool EndsWithin(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!ended_) {
      ended_ = waitpid(session_, nullptr, WNOHANG) == session_;
      if (!ended_ && Clock::now() >= deadline) return false;
      if (!ended_) std::this_thread::sleep_for(10ms);
    }
    return true;
  }

  TempWindowsDir windows_;
  fs::path dir_ = windows_.host();
  std::optional<XvfbDesktop> desktop_;
  pid_t session_ = -1;
  bool ended_ = false;
};

TEST_F(GnomeSessionTest, AnInhibitorKeepsTheSessionAndIsToldOnce) {
  InhibitLogOut();
  const ProbeResult probe = OnSessionBus("leave_windows_probe", {"0"});
  EXPECT_EQ(probe.exitCode, 3);
  EXPECT_EQ(probe.output, "message: Cannot quit WINDOWS at this time\n");
  EXPECT_TRUE(ProcessRuns(session_));
}

TEST_F(GnomeSessionTest, WithoutAnInhibitorTheSessionEnds) {
  const ProbeResult probe = OnSessionBus("leave_windows_probe", {"0"});
  EXPECT_EQ(probe.exitCode, 0) << probe.output;
  EXPECT_TRUE(EndsWithin(20s));
}

}  // namespace
}  // namespace kavelto::testing
