// The window routes of started programs on real headless compositors: sway's
// scratchpad and its foreign-toplevel list, KWin's scripting, and mutter, which
// offers none. Each runs as an unprivileged user, since compositors refuse root.

#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "app/launch/launch_engine.h"
#include "platform/desktop/foreign_toplevels.h"
#include "platform/desktop/kwin_scripting.h"
#include "platform/desktop/sway_ipc.h"
#include "platform/desktop/window_closing.h"
#include "platform/desktop/window_route.h"
#include "platform/dos/dos_paths.h"
#include "platform/exec/winexec.h"
#include "platform/system/end_program.h"
#include "platform/system/windows_directory.h"
#include "tests/launch/recording_launch_view.h"
#include "tests/support/desktop_user.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/recorder_log.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/unprivileged_run.h"
#include "tests/wayland/headless_compositor.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace kavelto {
namespace {

using testing::Compositor;
using testing::HeadlessCompositor;
using testing::WaitUntil;

// Has to equal the launch engine's status text exactly: the sway and KWin runs check that it is
// absent, the mutter run that it appears once.
constexpr std::string_view kNote =
    "This desktop does not let Kavelto start programs minimized: they start in a normal window.";

// Thrown by the fixture's end-of-program handler, so that a run which would end the process
// unwinds to Run instead.
struct ProgramEnded {};

// The file name at the end of this path is also the app_id its windows carry, unless --app-id
// names another.
std::string WindowProgram() { return testing::BuiltProgramPath("wayland-test-window").string(); }

// sway's tree: the first node named title, and whether it lies in the scratchpad.
struct SwayWindow {
  bool found = false;
  bool inScratchpad = false;
};

// Walks the tree depth first and stops at the first match. inScratchpad is passed by value, so
// each subtree inherits the answer of the workspace above it: a window below "__i3_scratch" gives
// {true, true}, one below workspace "1" gives {true, false}.
void FindIn(const Json& node, const std::string& title, bool inScratchpad, SwayWindow& window) {
  if (window.found || !node.is_object()) return;
  if (node.value("type", "") == "workspace") inScratchpad = node.value("name", "") == "__i3_scratch";
  // Workspaces and outputs have names too; asking for a pid keeps one of those from being taken
  // for the window.
  if (node.contains("pid") && node.value("name", "") == title) {
    window = {true, inScratchpad};
    return;
  }
  // Scratchpad windows are floating, so a walk of "nodes" alone would miss them.
  for (const char* children : {"nodes", "floating_nodes"})
    if (node.contains(children))
      for (const Json& child : node[children]) FindIn(child, title, inScratchpad, window);
}

// Connects anew for each look. A refused connection or an unanswered request gives found = false,
// the same as a missing window, so callers poll.
SwayWindow SwayWindowTitled(const std::string& title) {
  SwayWindow window;
  auto sway = platform::SwayConnection::Connect();
  if (!sway) return window;
  constexpr std::uint32_t kGetTree = 4;
  // Parsing without exceptions turns a malformed answer into a discarded value, which FindIn
  // rejects because it is no object.
  if (const auto tree = sway->Ask(kGetTree, ""))
    FindIn(Json::parse(*tree, nullptr, false), title, false, window);
  return window;
}

// An Xwayland of this user's serving display.
bool XwaylandRunsFor(const std::string& display) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    // A process can end during the scan, and entries of /proc that are no processes have no comm;
    // both fail the read and are passed over.
    if (!std::getline(comm, name) || name != "Xwayland") continue;
    // The kernel separates the words of cmdline with NUL bytes. Searching for the display with its
    // NUL keeps ":1" from matching ":10".
    const std::string words = testing::ReadFileBytes(entry.path() / "cmdline").value_or("");
    struct stat owner {};
    if (stat(entry.path().c_str(), &owner) == 0 && owner.st_uid == getuid() &&
        words.find(display + '\0') != std::string::npos)
      return true;
  }
  return false;
}

// KWin prints a script's print() lines to its standard error: a script loaded
// for each look prints every window's caption with its minimized state.
class KWinLook {
 public:
  explicit KWinLook(const HeadlessCompositor& kwin, const fs::path& folder) : kwin_(kwin), folder_(folder) {}

  // Each poll runs a new script and then searches the whole log, for example for "js:
  // kavelto-state Small minimized". Lines of earlier looks stay in the log, so true means that
  // some look so far saw the window in that state.
  bool Sees(const std::string& caption, bool minimized) {
    const std::string line = "js: kavelto-state " + caption + (minimized ? " minimized" : " normal");
    return WaitUntil([&] {
      Look();
      return kwin_.Log().find(line) != std::string::npos;
    });
  }

 private:
  void Look() {
    // The counter gives each look a script file and a script name of its own.
    const std::string name = "kavelto-look-" + std::to_string(++looks_);
    const fs::path script = folder_ / (name + ".js");
    std::ofstream(script) << "workspace.clientList().forEach(function (w) {\n"
                             "  print(\"kavelto-state \" + w.caption + (w.minimized ? \" minimized\" : "
                             "\" normal\"));\n});\n";
    // The three calls depend on their order, which holds because Send waits for dbus-send to exit
    // and --print-reply makes that wait for KWin's reply.
    Send({"org.kde.kwin.Scripting.loadScript", "string:" + script.string(), "string:" + name});
    Send({"org.kde.kwin.Scripting.start"});
    Send({"org.kde.kwin.Scripting.unloadScript", "string:" + name});
  }
  void Send(std::vector<std::string> call) {
    std::vector<std::string> words{"/usr/bin/dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin",
                                   "/Scripting"};
    words.insert(words.end(), call.begin(), call.end());
    const pid_t sender = testing::SpawnWithErrorsTo(words, folder_ / "dbus-send.log");
    // ASSERT_TRUE returns from Send only: the failure is recorded, but Look still goes on to its
    // next call.
    ASSERT_TRUE(testing::WaitForExit(sender, std::chrono::seconds(10)));
  }

  const HeadlessCompositor& kwin_;
  fs::path folder_;
  int looks_ = 0;
};

// Holds what one run of the startup list needs. A test fills the list with Add, starts a
// compositor, calls Run and then looks at the windows and at the statuses in view_. The compositor
// must be up before Run, since the run finds it through the environment.
class WindowRoutesTest : public ::testing::Test {
 protected:
  WindowRoutesTest() {
    state_.WindowsDirectory = platform::GetWindowsDirectory();
    // Without this handler the end of the list would end the test process as well.
    platform::SetEndProgramHandler([](int) { throw ProgramEnded{}; });
  }
  // The handler is global to the platform code, so it is cleared for the tests that follow.
  ~WindowRoutesTest() override { platform::SetEndProgramHandler({}); }

  // Only answers the question, because GTEST_SKIP returns from the function it stands in and so
  // belongs in the test body.
  static bool Skip(Compositor compositor) { return !HeadlessCompositor::Available(compositor); }

  // The title serves twice, as the entry's name and as the program's first argument, which becomes
  // the window title. Add("Small", "Min") therefore leads to a window titled "Small". Keep titles
  // to one word: the program exits with 2 on a further argument it does not know.
  void Add(const std::string& title, const std::string& start) {
    state_.list.entries.push_back(
        {title, platform::HostPathToDos(WindowProgram()) + ".exe " + title, "On", start, ""});
  }

  // A run of the list as the program makes it on Wayland.
  void Run() {
    PlatformDesktop desktop(/*ownWindowOnX11=*/false);
    LaunchEngine engine(state_, view_, dialogs_, desktop);
    // Ending by way of the handler is part of what is expected; a run that merely returns fails
    // here.
    EXPECT_THROW(engine.RunStartupList(), ProgramEnded);
  }

  fs::path Folder(const std::string& name) const { return windows_.file(name); }

  testing::FreshPlatformState fresh_;
  testing::TempWindowsDir windows_;
  testing::ScopedDosDirectory dosDirectory_;
  ProgramState state_;
  testing::RecordingLaunchView view_;
  testing::ScriptedDialogs dialogs_;
};

TEST_F(WindowRoutesTest, OnSwayAMinEntryGoesToTheScratchpadAndNoXwaylandStarts) {
  if (Skip(Compositor::Sway)) GTEST_SKIP() << "no sway";
  Add("Scratch", "Min");
  Add("Shown", "Max");
  testing::RunAsUnprivileged(windows_.host(), [&] {
    HeadlessCompositor sway(Compositor::Sway, Folder("sway"));
    // As in a sway session: programs are told the X display sway would start.
    setenv("DISPLAY", sway.XwaylandDisplay().c_str(), 1);
    ASSERT_EQ(platform::FindWindowRoute(), platform::WindowRoute::Sway);

    Run();

    // Polled because the window appears some time after Run, and may be seen before it has been
    // moved.
    EXPECT_TRUE(WaitUntil([] { return SwayWindowTitled("Scratch").inScratchpad; })) << sway.Log();
    // Has to come before the next check: a window not found also reports inScratchpad as false, so
    // that check would pass without any window.
    ASSERT_TRUE(WaitUntil([] { return SwayWindowTitled("Shown").found; })) << sway.Log();
    EXPECT_FALSE(SwayWindowTitled("Shown").inScratchpad);
    EXPECT_TRUE(view_.statuses.end() == std::find(view_.statuses.begin(), view_.statuses.end(), kNote));
    // Sway starts Xwayland at the first X connection. DISPLAY was set above, so an X client among
    // the programs or in the run itself would have left one running.
    EXPECT_FALSE(XwaylandRunsFor(sway.XwaylandDisplay()));
  });
}

TEST_F(WindowRoutesTest, SwayListsItsWindowsThroughForeignToplevelsAndActivatesOne) {
  if (Skip(Compositor::Sway)) GTEST_SKIP() << "no sway";
  testing::RunAsUnprivileged(windows_.host(), [&] {
    HeadlessCompositor sway(Compositor::Sway, Folder("sway"));
    ASSERT_TRUE(platform::CompositorListsToplevels());
    // Connected before the programs start, so their windows reach the list as news.
    const auto list = platform::ForeignToplevels::Connect();
    ASSERT_TRUE(list);
    ASSERT_GT(platform::WinExec(WindowProgram() + " First", platform::SW_SHOWNORMAL),
              platform::kLastWinExecError);
    ASSERT_GT(platform::WinExec(WindowProgram() + " Second", platform::SW_SHOWNORMAL),
              platform::kLastWinExecError);
    // Windows not yet marked as described are passed over, so a title is compared only once that
    // mark is set.
    const auto idOf = [&](const std::string& title) -> std::optional<platform::ForeignToplevels::Id> {
      for (const auto& [id, window] : list->Windows())
        if (window.described && window.title == title) return id;
      return std::nullopt;
    };
    // One deadline serves both loops: if the windows take 15 of the 20 seconds to appear, the
    // activation has 5 left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Ends when both windows are known or no more news comes in time; the assertion below tells
    // the two apart.
    while (!(idOf("First") && idOf("Second")) && list->WaitForNews(deadline)) {
    }
    ASSERT_TRUE(idOf("First") && idOf("Second")) << sway.Log();
    // Both windows have the same app_id, which is why the rest of the test tells them apart by
    // title.
    for (const auto& [id, window] : list->Windows())
      EXPECT_TRUE(platform::AppIdMatches(window.appId, "wayland-test-window")) << window.appId;

    list->Activate(*idOf("First"));
    ASSERT_TRUE(list->Sync());
    // The activated state arrives as later news, so it is read again after each wait. at() throws
    // if the window has left the list.
    while (!list->Windows().at(*idOf("First")).activated && list->WaitForNews(deadline)) {
    }
    EXPECT_TRUE(list->Windows().at(*idOf("First")).activated);
    EXPECT_FALSE(list->Windows().at(*idOf("Second")).activated);
  });
}

// Matching by app_id alone would take an older window of the same program.
TEST_F(WindowRoutesTest, TheForeignToplevelRouteTakesOnlyAWindowThatCameAfterItsList) {
  if (Skip(Compositor::Sway)) GTEST_SKIP() << "no sway";
  testing::RunAsUnprivileged(windows_.host(), [&] {
    HeadlessCompositor sway(Compositor::Sway, Folder("sway"));
    ASSERT_GT(platform::WinExec(WindowProgram() + " Old", platform::SW_SHOWNORMAL),
              platform::kLastWinExecError);
    // Old must be on screen before the call below begins, or it could itself count as a new
    // window.
    ASSERT_TRUE(WaitUntil([] { return SwayWindowTitled("Old").found; })) << sway.Log();

    // New is started from inside the call, through the callback, and the call returns the title of
    // the window it minimized.
    const auto minimized =
        platform::MinimizeFirstNewWindowOf({"wayland-test-window"}, std::chrono::seconds(20), [&] {
          EXPECT_GT(platform::WinExec(WindowProgram() + " New", platform::SW_SHOWNORMAL),
                    platform::kLastWinExecError);
        });

    EXPECT_EQ(minimized, "New");
  });
}

// The end of a session that hosts sway: sway's IPC and its foreign-toplevel
// list each ask the windows to close and name the one that stays; each spares
// a window it is told to, sway's by its process, the list by its app_id.
TEST_F(WindowRoutesTest, OnSwayBothRoutesAskWindowsToCloseAndNameTheOneThatStays) {
  if (Skip(Compositor::Sway)) GTEST_SKIP() << "no sway";
  testing::RunAsUnprivileged(windows_.host(), [&] {
    // Each route gets a compositor in a folder of its own and a fresh set of windows, because the
    // first round closes some of them.
    for (const auto route : {platform::WindowRoute::Sway, platform::WindowRoute::ForeignToplevel}) {
      SCOPED_TRACE(std::string(platform::NameOf(route)));
      HeadlessCompositor sway(Compositor::Sway, Folder(std::string(platform::NameOf(route))));
      // Keyed by the whole argument string, so later lookups must repeat the options too;
      // operator[] would quietly add a 0 for a key that differs.
      std::map<std::string, unsigned> started;
      for (const char* window : {"Closing", "Staying --keep-open", "Spared --app-id=org.example.kavelto"})
        started[window] = platform::WinExec(WindowProgram() + " " + window, platform::SW_SHOWNORMAL);
      // All three must be shown before the request goes out, or a late window would never be
      // asked.
      for (const char* title : {"Closing", "Staying", "Spared"})
        ASSERT_TRUE(WaitUntil([&] { return SwayWindowTitled(title).found; })) << title << sway.Log();
      // Spared is named both ways, by process id for sway's route and by "kavelto", the last part
      // of its app_id, for the list. It runs without --keep-open and would close if asked, so its
      // survival shows that it was left alone.
      const platform::WindowsToSpare spared{
          {static_cast<pid_t>(started["Spared --app-id=org.example.kavelto"])}, {"kavelto"}};

      const auto closing = platform::AskWindowsToClose(route, spared);

      ASSERT_TRUE(closing);
      const std::vector<std::string> staying{"wayland-test-window"};
      // StillOpen answers with the program's name, which Closing and Staying share. The titles
      // checked below show which of the two went.
      EXPECT_TRUE(WaitUntil([&] { return closing->StillOpen() == staying; })) << sway.Log();
      EXPECT_FALSE(SwayWindowTitled("Closing").found);
      EXPECT_TRUE(SwayWindowTitled("Staying").found);
      EXPECT_TRUE(SwayWindowTitled("Spared").found);
    }
  });
}

TEST_F(WindowRoutesTest, KWinAsksWindowsToCloseSparesAProcessAndNamesTheOneThatStays) {
  if (Skip(Compositor::KWin)) GTEST_SKIP() << "no kwin_wayland";
  testing::RunAsUnprivileged(windows_.host(), [&] {
    HeadlessCompositor kwin(Compositor::KWin, Folder("kwin"));
    std::map<std::string, pid_t> started;
    for (const char* window : {"Closing", "Staying --keep-open", "Spared"})
      started[window] =
          static_cast<pid_t>(platform::WinExec(WindowProgram() + " " + window, platform::SW_SHOWNORMAL));
    // When KWin gives no answer the set is empty, which equals no expected set, so the wait goes
    // on.
    const auto processesShown = [] {
      std::set<pid_t> shown;
      for (const auto& window : platform::KWinWindows().value_or(std::vector<platform::KWinWindow>{}))
        shown.insert(window.process);
      return shown;
    };
    const std::set<pid_t> all{started["Closing"], started["Staying --keep-open"], started["Spared"]};
    // Comparing whole sets also requires that no other process shows a window.
    ASSERT_TRUE(WaitUntil([&] { return processesShown() == all; })) << kwin.Log();

    // The list of names is empty: here the process id alone has to spare the window.
    const auto closing = platform::AskWindowsToClose(platform::WindowRoute::KWin, {{started["Spared"]}, {}});

    ASSERT_TRUE(closing);
    const std::vector<std::string> staying{"wayland-test-window"};
    EXPECT_TRUE(WaitUntil([&] { return closing->StillOpen() == staying; })) << kwin.Log();
    // Closing has gone, while Spared, which would have closed on request, is still there.
    EXPECT_EQ(processesShown(), (std::set<pid_t>{started["Staying --keep-open"], started["Spared"]}));
  });
}

TEST_F(WindowRoutesTest, OnKWinAMinEntryEndsMinimizedAndAMaxEntryInANormalWindow) {
  if (Skip(Compositor::KWin)) GTEST_SKIP() << "no kwin_wayland";
  Add("Small", "Min");
  Add("Normal", "Max");
  testing::RunAsUnprivileged(windows_.host(), [&] {
    HeadlessCompositor kwin(Compositor::KWin, Folder("kwin"));
    ASSERT_EQ(platform::FindWindowRoute(), platform::WindowRoute::KWin);

    Run();

    // Uses the compositor's own folder for its scripts, and reaches KWin through the bus address
    // the compositor's constructor put in the environment.
    KWinLook look(kwin, Folder("kwin"));
    EXPECT_TRUE(look.Sees("Small", /*minimized=*/true)) << kwin.Log();
    // "normal" means only not minimized; whether the window is maximized is not examined.
    EXPECT_TRUE(look.Sees("Normal", /*minimized=*/false)) << kwin.Log();
    EXPECT_TRUE(view_.statuses.end() == std::find(view_.statuses.begin(), view_.statuses.end(), kNote));
  });
}

TEST_F(WindowRoutesTest, OnMutterTheRunSaysThatItCannotStartProgramsMinimized) {
  if (Skip(Compositor::Mutter)) GTEST_SKIP() << "no mutter";
  Add("Small", "Min");
  testing::RunAsUnprivileged(windows_.host(), [&] {
    HeadlessCompositor mutter(Compositor::Mutter, Folder("mutter"));
    ASSERT_EQ(platform::FindWindowRoute(), platform::WindowRoute::None);

    Run();

    // Counted rather than searched for, so that a repeated note fails as well.
    EXPECT_EQ(std::count(view_.statuses.begin(), view_.statuses.end(), kNote), 1);
  });
}

// Checks the matching rule by itself, without a compositor, so it runs on machines where the tests
// above are skipped.
TEST(AppIdTest, MatchesTheProgramsNameOrTheLastPartOfAReverseDomainName) {
  struct Case {
    const char *appId, *expected;
    bool matches;
  };
  // Upper and lower case count as equal, and the comparison covers the whole name or the whole
  // part after the last dot: "org.kde.kate" matches "kate", while "kate-old" does not, although it
  // begins with it.
  for (const Case& c : std::initializer_list<Case>{{"gedit", "gedit", true},
                                                   {"Gedit", "gedit", true},
                                                   {"org.gnome.gedit", "gedit", true},
                                                   {"org.kde.kate", "kate", true},
                                                   {"kate-old", "kate", false},
                                                   {"org.kde.kwrite", "kate", false},
                                                   {"", "", false},
                                                   {"kate", "", false}})
    EXPECT_EQ(platform::AppIdMatches(c.appId, c.expected), c.matches) << c.appId << " / " << c.expected;
}

}  // namespace
}  // namespace kavelto
