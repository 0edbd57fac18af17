// Window activation, keystrokes and minimized starts on a real X11 desktop.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/desktop/iconify_watcher.h"
#include "platform/desktop/window_activation.h"
#include "platform/desktop/x11_desktop.h"
#include "platform/exec/winexec.h"
#include "tests/support/recorder_log.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/xvfb_desktop.h"

namespace fs = std::filesystem;
using platform::Key;

namespace {

// The longest a wait may last. Conditions are polled, so only a failing test spends the full time.
constexpr auto kPatience = std::chrono::seconds(10);

// A file not there yet gives no lines, so a log can be polled before its window has written to it.
std::vector<std::string> LinesOf(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// rfind from position 0 can match only at the start of the line, and each match adds 1.
int CountStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  int count = 0;
  for (const auto& line : lines) count += line.rfind(prefix, 0) == 0;
  return count;
}

// Tests the condition before looking at the clock, so one that holds already returns at once. The
// condition may run many times and must bear repeating; some callers activate a window in it.
template <typename Condition>
bool WaitFor(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Gives each test its own X server and starts real windows on it. Results are read from outside,
// through the log that each window is given on its command line or through a new connection to the
// server.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp and keeps the test body from running, so no test uses desktop_ while
    // it is null.
    if (!kavelto::testing::XvfbDesktop::Available()) GTEST_SKIP() << "no Xvfb binary";
    desktop_ = std::make_unique<kavelto::testing::XvfbDesktop>();
  }

  fs::path LogOf(const std::string& title) { return windows_.file(title + ".log"); }

  // Starts a test window through WinExec and waits until the window manager has it.
  void StartWindow(const std::string& title, int showState) {
    // Title and log path are quoted because a title such as Program Manager holds a blank and must
    // arrive as one argument.
    const std::string commandLine = kavelto::testing::BuiltProgramPath("test-window").string() + " \"" +
                                    title + "\" \"" + LogOf(title).string() + "\"";
    ASSERT_GT(platform::WinExec(commandLine, showState), platform::kLastWinExecError);
    ASSERT_TRUE(WaitUntilManaged(title)) << title;
  }

  // Connects anew at each try; a failed connection counts as not yet and is tried again.
  static bool WaitUntilManaged(const std::string& title) {
    return WaitFor([&] {
      const auto desktop = platform::X11Desktop::Connect();
      return desktop && desktop->FindByTitle(title).has_value();
    });
  }

  static bool WaitUntilActive(const std::string& title) {
    return WaitFor([&] {
      const auto desktop = platform::X11Desktop::Connect();
      return desktop && desktop->Title(desktop->ActiveWindow()) == title;
    });
  }

  // Gives the window titled from the title to, as the program itself would.
  static void Retitle(const std::string& from, const std::string& to) {
    const auto desktop = platform::X11Desktop::Connect();
    ASSERT_TRUE(desktop);
    const auto window = desktop->FindByTitle(from);
    ASSERT_TRUE(window) << from;
    // xcb_connect never returns null, so a failure shows only through xcb_connection_has_error.
    // The null name makes it use DISPLAY.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(connection));
    // The reply is allocated by xcb and freed by the caller, so the atom is copied out first.
    // Without a reply the result is XCB_ATOM_NONE.
    const auto atom = [connection](const char* name) {
      auto* reply = xcb_intern_atom_reply(
          connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
          nullptr);
      const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
      std::free(reply);
      return found;
    };
    const auto length = static_cast<std::uint32_t>(to.size());
    // Sets the old WM_NAME and the newer _NET_WM_NAME alike, so that no reader finds the old title
    // in either. The length counts bytes, as the format is 8.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, *window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        length, to.data());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, *window, atom("_NET_WM_NAME"), atom("UTF8_STRING"),
                        8, length, to.data());
    // Requests are only queued until something sends them. The server answers this one after
    // handling those before it, so both titles are in place before the connection closes.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
  }

  static void EndProgramOf(const std::string& title) {
    const auto desktop = platform::X11Desktop::Connect();
    ASSERT_TRUE(desktop);
    const auto window = desktop->FindByTitle(title);
    ASSERT_TRUE(window) << title;
    const auto process = desktop->ProcessOf(*window);
    ASSERT_TRUE(process) << title;
    // The signal only asks the program to end; its window may still be there on return, so callers
    // have to poll for its end.
    ASSERT_EQ(kill(*process, SIGTERM), 0);
  }

  bool WaitForLine(const std::string& title, const std::string& prefix) {
    return WaitFor([&] { return CountStartingWith(LinesOf(LogOf(title)), prefix) > 0; });
  }

  // Members are destroyed in reverse order, so the desktop goes before the folder that holds the
  // logs.
  kavelto::testing::TempWindowsDir windows_;
  std::unique_ptr<kavelto::testing::XvfbDesktop> desktop_;
};

TEST_F(DesktopTest, ActivatesByExactTitleAndSendsEnterOnlyToThatWindow) {
  StartWindow("Alpha", platform::SW_SHOWNORMAL);
  StartWindow("Program Manager", platform::SW_SHOWNORMAL);
  // Wrong in case, one letter short, one blank too long, and unknown: a title must match exactly.
  for (const char* wrongTitle : {"program manager", "Program Manage", "Program Manager ", "Nobody"}) {
    EXPECT_FALSE(platform::ActivateTopLevelWindow(wrongTitle)) << wrongTitle;
    EXPECT_FALSE(platform::SendKeystrokeTo(wrongTitle, Key::Enter)) << wrongTitle;
  }

  ASSERT_TRUE(platform::ActivateTopLevelWindow("Program Manager"));
  ASSERT_TRUE(platform::SendKeystrokeTo("Program Manager", Key::Enter));
  ASSERT_TRUE(WaitForLine("Program Manager", "key "));

  ASSERT_TRUE(platform::ActivateTopLevelWindow("Alpha"));
  ASSERT_TRUE(WaitUntilActive("Alpha"));
  EXPECT_FALSE(platform::SendKeystrokeTo("Program Manager", Key::Enter)) << "it is not the active window";
  ASSERT_TRUE(platform::SendKeystrokeTo("Alpha", Key::Enter));
  ASSERT_TRUE(WaitForLine("Alpha", "key "));
  // Both logs have shown a key line by now. Exactly one in each means that the refused keystrokes
  // reached neither window.
  EXPECT_EQ(CountStartingWith(LinesOf(LogOf("Alpha")), "key "), 1);
  EXPECT_EQ(CountStartingWith(LinesOf(LogOf("Program Manager")), "key "), 1);
}

TEST_F(DesktopTest, OneConnectionServesEveryActivationAndFollowsTheDisplay) {
  StartWindow("Alpha", platform::SW_SHOWNORMAL);
  StartWindow("Beta", platform::SW_SHOWNORMAL);
  platform::DesktopConnection connection;
  // Comes back to Alpha, so a connection that only remembered having activated it once would fail
  // the third round.
  for (const char* title : {"Alpha", "Beta", "Alpha"}) {
    ASSERT_TRUE(connection.ActivateTopLevelWindow(title)) << title;
    ASSERT_TRUE(WaitUntilActive(title)) << title;
  }
  EXPECT_FALSE(connection.ActivateTopLevelWindow("Nobody"));
  ASSERT_TRUE(connection.SendKeystrokeTo("Alpha", Key::Enter));
  ASSERT_TRUE(WaitForLine("Alpha", "key "));

  // Copied, because the pointer from getenv need not stay valid once setenv changes the variable.
  const std::string display = std::getenv("DISPLAY");
  setenv("DISPLAY", ":4242", 1);
  EXPECT_FALSE(connection.ActivateTopLevelWindow("Beta")) << "no server on the new display";
  setenv("DISPLAY", display.c_str(), 1);
  // The same connection object has to recover after the failed display, without being made anew.
  ASSERT_TRUE(connection.ActivateTopLevelWindow("Beta"));
  EXPECT_TRUE(WaitUntilActive("Beta"));
}

// A connection that found its window in front already asks the server nothing
// more for it until the desktop changes: another window taking the front, a new
// title, the window's end.
TEST_F(DesktopTest, AWindowFoundInFrontIsLookedForAgainOnceTheDesktopChanges) {
  StartWindow("Alpha", platform::SW_SHOWNORMAL);
  StartWindow("Beta", platform::SW_SHOWNORMAL);
  platform::DesktopConnection connection;
  ASSERT_TRUE(connection.ActivateTopLevelWindow("Alpha"));
  ASSERT_TRUE(WaitUntilActive("Alpha"));
  ASSERT_TRUE(connection.ActivateTopLevelWindow("Alpha")) << "in front already";

  // Goes through the free function and not through connection, which therefore has to learn from
  // the server that Alpha lost the front.
  ASSERT_TRUE(platform::ActivateTopLevelWindow("Beta"));
  ASSERT_TRUE(WaitUntilActive("Beta"));
  ASSERT_TRUE(connection.ActivateTopLevelWindow("Alpha"));
  EXPECT_TRUE(WaitUntilActive("Alpha")) << "brought back to the front";

  ASSERT_TRUE(connection.ActivateTopLevelWindow("Alpha"));
  Retitle("Alpha", "Gamma");
  // The title was changed over another connection, so the news may arrive a little later; the call
  // is repeated until it fails.
  EXPECT_TRUE(WaitFor([&] { return !connection.ActivateTopLevelWindow("Alpha"); })) << "the old title";
  ASSERT_TRUE(connection.ActivateTopLevelWindow("Gamma"));
  // The second call finds Gamma in front already, so the connection holds a remembered window when
  // its program ends.
  ASSERT_TRUE(connection.ActivateTopLevelWindow("Gamma"));
  EndProgramOf("Gamma");
  EXPECT_TRUE(WaitFor([&] { return !connection.ActivateTopLevelWindow("Gamma"); })) << "a window gone";
  // Losing the remembered window must not spoil the connection for other windows.
  EXPECT_TRUE(connection.ActivateTopLevelWindow("Beta"));
  EXPECT_TRUE(WaitUntilActive("Beta"));
}

TEST_F(DesktopTest, AMinimizedStartIconifiesThatProgramsWindowOnly) {
  StartWindow("Normal", platform::SW_SHOWNORMAL);
  StartWindow("Minimized", platform::SW_SHOWMINIMIZED);
  EXPECT_TRUE(WaitForLine("Minimized", "iconic"));
  // Asked only after Minimized has become iconic; asked earlier, a zero would prove little.
  EXPECT_EQ(CountStartingWith(LinesOf(LogOf("Normal")), "iconic"), 0);
}

TEST_F(DesktopTest, AMinimizedStartIsIconifiedAfterTheStarterHasEnded) {
  // The child stands for a starter that ends right after WinExec. It leaves through _exit, so that
  // it does not run the exit handlers and static destructors it shares with the test process, and
  // reports success as status 0.
  const pid_t starter = fork();
  ASSERT_GE(starter, 0);
  if (starter == 0) {
    const std::string commandLine =
        kavelto::testing::BuiltProgramPath("test-window").string() + " Orphan " + LogOf("Orphan").string();
    _exit(platform::WinExec(commandLine, platform::SW_SHOWMINIMIZED) > platform::kLastWinExecError ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(starter, &status, 0), starter);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // waitpid has returned, so the starter is gone for certain; whatever iconifies the window has to
  // outlive it.
  EXPECT_TRUE(WaitForLine("Orphan", "iconic"));
}

// Uses no fixture, so it runs even where there is no Xvfb.
TEST(DesktopWithoutDisplay, FailsCleanly) {
  const char* old = std::getenv("DISPLAY");
  const std::string previous = old ? old : "";
  // An empty display name and one without a server must both make the calls return false.
  for (const char* display : {"", ":4242"}) {
    setenv("DISPLAY", display, 1);
    EXPECT_FALSE(platform::ActivateTopLevelWindow("Program Manager")) << display;
    EXPECT_FALSE(platform::SendKeystrokeTo("Program Manager", Key::Enter)) << display;
    EXPECT_FALSE(platform::IconifyFirstWindowOfSession(getpid(), std::chrono::milliseconds(10))) << display;
  }
  // previous is empty both for an unset and for an empty variable; only the old pointer tells them
  // apart, and it is compared here, not read.
  if (old)
    setenv("DISPLAY", previous.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

}  // namespace
