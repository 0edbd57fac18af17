// sway as the shell of kavelto-session, in a Wayland login (progman.exe) or
// an X one: an agreed end of the session first asks every native Wayland
// window to close, as sway's own exit would not; the session ends once they
// all closed, and a window that stays open refuses it: the session goes on
// and the asking program is told once. sway refuses root, so each runs as an
// unprivileged user.

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/desktop/kwin_scripting.h"
#include "platform/desktop/sway_ipc.h"
#include "tests/session_manager/session_run.h"
#include "tests/support/desktop_user.h"
#include "tests/support/recorder_log.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/unprivileged_run.h"

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace std::chrono_literals;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CollectTitles(const Json& node, std::set<std::string>& titles) {
  if (!node.is_object()) return;
  if (node.contains("pid")) titles.insert(node.value("name", ""));
  for (const char* children : {"nodes", "floating_nodes"})
    if (node.contains(children))
      for (const Json& child : node[children]) CollectTitles(child, titles);
}

// The titles of the windows sway shows, through its IPC socket in runtime.
std::set<std::string> SwayTitles(const fs::path& runtime) {
  std::set<std::string> titles;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(runtime, error))
    if (entry.path().filename().string().starts_with("sway-ipc."))
      setenv("SWAYSOCK", entry.path().c_str(), 1);
  auto sway = platform::SwayConnection::Connect();
  constexpr std::uint32_t kGetTree = 4;
  if (const auto tree = sway ? sway->Ask(kGetTree, "") : std::nullopt)
    CollectTitles(Json::parse(*tree, nullptr, false), titles);
  return titles;
}

// kavelto-session listens in /tmp/.ICE-unix under its process id, and the
// unprivileged user cannot replace a socket that a killed manager of root's
// left there under the same id: the test's process gets a folder of its own
// where the system lets it. Without one, only that rare clash is left.
void UsePrivateIceFolder() {
  constexpr const char* kFolder = "/tmp/.ICE-unix";
  std::error_code ignored;
  fs::create_directories(kFolder, ignored);
  if (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
    static_cast<void>(mount("tmpfs", kFolder, "tmpfs", 0, "mode=1777"));
}

class HostedCompositorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access("/usr/bin/sway", X_OK) != 0) GTEST_SKIP() << "sway is not installed";
    if (geteuid() == 0) UsePrivateIceFolder();
  }

  // The session's shell: headless sway, whose configuration starts one test
  // window for each of windows, "TITLE" or "TITLE --keep-open", each printing
  // into TITLE.out.
  static std::string SwayShell(const std::vector<std::string>& windows) {
    std::string config = "xwayland disable\n";
    for (const std::string& window : windows) {
      const std::string title = window.substr(0, window.find(' '));
      config += "exec sh -c '\"" + BuiltProgramPath("wayland-test-window").string() + "\" " + window +
                " > \"$DIR/" + title + ".out\"'\n";
    }
    return "unset DISPLAY\nexport DIR QT_QPA_PLATFORM=wayland WLR_BACKENDS=headless WLR_RENDERER=pixman "
           "WLR_LIBINPUT_NO_DEVICES=1\ncat > \"$DIR/sway.conf\" <<'EOF'\n" +
           config + "EOF\nexec /usr/bin/sway --config \"$DIR/sway.conf\"\n";
  }

  // Runs check as an unprivileged user with a runtime folder of its own, as a
  // login gives one.
  void AsUser(const std::function<void(const fs::path& runtime)>& check) {
    RunAsUnprivileged(home_.host(), [&] {
      const fs::path runtime = home_.host() / "run";
      fs::create_directories(runtime);
      fs::permissions(runtime, fs::perms::owner_all);
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      setenv("HOME", home_.host().c_str(), 1);
      setenv("XDG_CONFIG_HOME", (home_.host() / "config").c_str(), 1);
      check(runtime);
    });
  }

  TempWindowsDir home_;
};

// A Wayland login: no X display, the session type a display manager gives an
// entry of wayland-sessions, and progman.exe the compositor of its own row.
void LogInToWayland(const SessionRun& session, const std::string& compositor) {
  unsetenv("DISPLAY");
  setenv("XDG_SESSION_TYPE", "wayland", 1);
  std::ofstream(session.Windows().file("system.ini")) << "[boot]\r\nshell=progman.exe\r\n";
  std::ofstream(session.Windows().file("hostprog.ini")) << "[Session]\r\nwayland=" << compositor << "\r\n";
}

TEST_F(HostedCompositorTest, InAWaylandLoginWindowsThatCloseWhenAskedLetTheSessionEnd) {
  AsUser([&](const fs::path& runtime) {
    const std::string shell = SwayShell({"Editor", "Viewer"});
    SessionRun session(shell, 10s);
    LogInToWayland(session, session.WriteShellScript("sway.bat", shell));
    session.Start();
    ASSERT_TRUE(WaitUntil(
        [&] {
          return SwayTitles(runtime) == std::set<std::string>{"Editor", "Viewer"};
        },
        30s))
        << session.Errors();

    const ProbeResult probe = session.RunInSession("leave_windows_probe", {"0"});
    EXPECT_EQ(probe.exitCode, 0) << probe.output;
    EXPECT_EQ(session.WaitForEnd(30s), 0) << session.Errors();
    // Each was asked, and closed, before anything was ended.
    EXPECT_EQ(ReadAll(session.Dir() / "Editor.out"), "closed\n");
    EXPECT_EQ(ReadAll(session.Dir() / "Viewer.out"), "closed\n");
  });
}

TEST_F(HostedCompositorTest, AWindowThatStaysOpenRefusesTheEndOnceAndTheSessionGoesOn) {
  AsUser([&](const fs::path& runtime) {
    SessionRun session(SwayShell({"Unsaved --keep-open", "Viewer"}), 3s);
    session.Start();
    ASSERT_TRUE(WaitUntil(
        [&] {
          return SwayTitles(runtime) == std::set<std::string>{"Unsaved", "Viewer"};
        },
        30s))
        << session.Errors();

    const ProbeResult probe = session.RunInSession("leave_windows_probe", {"0"});
    EXPECT_EQ(probe.exitCode, 3);
    EXPECT_EQ(probe.output,
              "message: Cannot quit WINDOWS at this time\nwayland-test-window refused to end.\n");
    EXPECT_TRUE(session.Running()) << session.Errors();
    EXPECT_EQ(SwayTitles(runtime), std::set<std::string>{"Unsaved"});
    EXPECT_EQ(ReadAll(session.Dir() / "Viewer.out"), "closed\n");
  });
}

// A session bus of the test's own in runtime, for the session and its
// programs, ended with the test.
class SessionBus {
 public:
  SessionBus(const fs::path& runtime, const fs::path& log) {
    const std::string address = "unix:path=" + (runtime / "bus").string();
    daemon_ =
        SpawnWithErrorsTo({"/usr/bin/dbus-daemon", "--session", "--nofork", "--address=" + address}, log);
    if (!WaitUntil([&] { return fs::exists(runtime / "bus"); })) throw std::runtime_error("no session bus");
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  }
  ~SessionBus() {
    kill(daemon_, SIGTERM);
    if (!WaitForExit(daemon_, 10s)) kill(daemon_, SIGKILL);
  }
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

 private:
  pid_t daemon_ = -1;
};

// KWin as the shell, as a Plasma session's: its windows are asked through
// KWin's scripting on the session's bus, which the test starts.
TEST_F(HostedCompositorTest, UnderKWinAWindowThatStaysOpenRefusesTheEndAndTheOthersClose) {
  if (access("/usr/bin/kwin_wayland", X_OK) != 0) GTEST_SKIP() << "kwin_wayland is not installed";
  AsUser([&](const fs::path& runtime) {
    // The binary carries a file capability, which a container refuses to
    // exec; a plain copy keeps the name KWin looks itself up by.
    const fs::path kwin = home_.host() / "bin" / "kwin_wayland";
    fs::create_directories(kwin.parent_path());
    fs::copy_file("/usr/bin/kwin_wayland", kwin);
    fs::permissions(kwin, fs::perms::owner_all);
    const std::string window = BuiltProgramPath("wayland-test-window").string();
    SessionRun session(
        "unset DISPLAY\nexport DIR QT_QPA_PLATFORM=wayland\n"
        "(while [ ! -S \"$XDG_RUNTIME_DIR/wayland-kwin\" ]; do sleep 0.1; done\n"
        " export WAYLAND_DISPLAY=wayland-kwin\n \"" +
            window + "\" Unsaved --keep-open > \"$DIR/Unsaved.out\" &\n \"" + window +
            "\" Viewer > \"$DIR/Viewer.out\" &) &\nexec \"" + kwin.string() +
            "\" --virtual --no-lockscreen --no-global-shortcuts --socket wayland-kwin --width 800 "
            "--height 600\n",
        3s);
    const SessionBus bus(runtime, home_.host() / "bus.log");
    session.Start();
    const auto windowsShown = [] {
      return platform::KWinWindows().value_or(std::vector<platform::KWinWindow>{}).size();
    };
    ASSERT_TRUE(WaitUntil([&] { return windowsShown() == 2; }, 30s)) << session.Errors();

    const ProbeResult probe = session.RunInSession("leave_windows_probe", {"0"});
    EXPECT_EQ(probe.exitCode, 3);
    EXPECT_EQ(probe.output,
              "message: Cannot quit WINDOWS at this time\nwayland-test-window refused to end.\n");
    EXPECT_TRUE(session.Running()) << session.Errors();
    EXPECT_EQ(windowsShown(), 1u);
    EXPECT_EQ(ReadAll(session.Dir() / "Viewer.out"), "closed\n");
  });
}

}  // namespace
}  // namespace kavelto::testing
