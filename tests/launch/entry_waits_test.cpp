// A run of entries with conditions, starting real programs: the recorder
// stands for every program of the list and tells when it was started. The
// delays are measured, not asserted to the millisecond; the tray is a real one
// (trayer) on Xvfb that comes once the run waits for it, or none.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/launch/launch_engine.h"
#include "app/launch/launch_texts.h"
#include "platform/dos/dos_paths.h"
#include "platform/system/end_program.h"
#include "platform/system/windows_directory.h"
#include "tests/launch/recording_launch_view.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/recorder_log.h"
#include "tests/support/running_process.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/session_bus_daemon.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/xvfb_desktop.h"

namespace kavelto {
namespace {

struct ProgramEnded {};

constexpr const char* kTrayer = "/usr/bin/trayer";

// Clock ticks (of fork times) in a number of seconds, less one tick each way
// for their rounding.
long long TicksIn(int seconds) { return seconds * sysconf(_SC_CLK_TCK) - 2; }

// When a process was forked, in clock ticks since boot, as the recorder tells it of itself.
long long ForkTicksOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int number = 3; number <= 22 && fields >> field; ++number) {
  }
  return std::stoll(field);
}

// The window as a run waits in it; at the first wait, whatever the test wants
// to happen late (a tray that comes).
class WaitingView : public testing::RecordingLaunchView {
 public:
  std::function<void()> onFirstWait;
  void WaitForDescriptors(const std::vector<int>& descriptors,
                          std::chrono::steady_clock::time_point until) override {
    if (onFirstWait) std::exchange(onFirstWait, {})();
    RecordingLaunchView::WaitForDescriptors(descriptors, until);
  }
};

class EntryWaitsTest : public ::testing::Test {
 protected:
  EntryWaitsTest() {
    state_.WindowsDirectory = platform::GetWindowsDirectory();
    platform::SetEndProgramHandler([](int) { throw ProgramEnded{}; });
  }
  ~EntryWaitsTest() override { platform::SetEndProgramHandler({}); }

  void Add(std::string description, const EntryConditions& conditions, std::string active = "On") {
    const std::string recorder = platform::HostPathToDos(testing::RecorderPath().string()) + ".exe";
    state_.list.entries.push_back(
        {description, recorder + " " + description, std::move(active), "Max", "", conditions});
  }

  void Run() {
    try {
      engine_.RunStartupList();
      ADD_FAILURE() << "RunStartupList returned";
    } catch (const ProgramEnded&) {
    }
  }

  bool StatusShown(const std::string& text) const {
    return std::find(view_.statuses.begin(), view_.statuses.end(), text) != view_.statuses.end();
  }

  testing::FreshPlatformState fresh_;
  testing::TempWindowsDir windows_;
  testing::RecorderLog log_;
  testing::ScopedDosDirectory dosDirectory_;
  ProgramState state_;
  WaitingView view_;
  testing::ScriptedDialogs dialogs_;
  testing::RecordingDesktop desktop_;
  LaunchEngine engine_{state_, view_, dialogs_, desktop_};
};

// Each delay counts from the start before it; an entry that is Off waits for
// nothing; the meter moves only as entries start.
TEST_F(EntryWaitsTest, DelaysAreHonouredInOrderAfterThePreviousStart) {
  Add("one", {});
  Add("two", {1, std::nullopt, std::nullopt});
  Add("off", {30, std::nullopt, std::nullopt}, "Off");
  Add("three", {2, std::nullopt, std::nullopt});
  Run();
  const auto starts = log_.WaitForStarts(3);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[1].args, std::vector<std::string>{"two"});
  EXPECT_GE(starts[1].forked - starts[0].forked, TicksIn(1));
  EXPECT_GE(starts[2].forked - starts[1].forked, TicksIn(2));
  EXPECT_TRUE(StatusShown("Starts in 2 s: three"));
  EXPECT_TRUE(StatusShown("Starts in 1 s: three"));
  EXPECT_EQ(view_.selectedRows, (std::vector<int>{0, 1, 1, 3, 3})) << "a waiting entry's row is selected";
  EXPECT_EQ(view_.meterValues, (std::vector<int>{0, 33, 66, 99}));
  EXPECT_TRUE(dialogs_.shown.empty()) << "no wait ran out";
}

// The programs started before a wait are watched while it lasts: one that ends
// with a failure within its watch is told, one that ends so only after its
// watch, while the run still waits, is not.
TEST_F(EntryWaitsTest, ProgramsStartedBeforeAWaitAreWatchedMeanwhile) {
  LaunchEngine engine{state_, view_, dialogs_, desktop_, std::chrono::seconds(1)};
  state_.list.entries = {{"fails", "/bin/sh -c \"exit 3\"", "On", "Max", ""},
                         {"fails late", "/bin/sh -c \"sleep 2; exit 4\"", "On", "Max", ""}};
  Add("delayed", {4, std::nullopt, std::nullopt});
  dialogs_.answers = {Answer::Ok};
  try {
    engine.RunStartupList();
  } catch (const ProgramEnded&) {
  }
  ASSERT_EQ(log_.WaitForStarts(1).size(), 1u);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  const std::string& text = dialogs_.shown[0].text;
  EXPECT_NE(text.find("/bin/sh -c \"exit 3\" : ended at its start with exit status 3"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("exit status 4"), std::string::npos) << text;
}

class TrayWaitTest : public EntryWaitsTest {
 protected:
  void SetUp() override {
    if (!testing::XvfbDesktop::Available() || !testing::SessionBusDaemon::Available())
      GTEST_SKIP() << "Xvfb or dbus-daemon is missing";
    // A bus of the test's own, where no StatusNotifierWatcher runs, and a
    // display outside any Wayland session.
    bus_ = std::make_unique<testing::SessionBusDaemon>();
    unsetenv("WAYLAND_DISPLAY");
    xvfb_ = std::make_unique<testing::XvfbDesktop>();
  }

  std::unique_ptr<testing::SessionBusDaemon> bus_;
  std::unique_ptr<testing::XvfbDesktop> xvfb_;
};

TEST_F(TrayWaitTest, AnEntryWaitingForTheTrayStartsOnceItComes) {
  if (access(kTrayer, X_OK) != 0) GTEST_SKIP() << "trayer is missing";
  std::unique_ptr<testing::RunningProcess> tray;
  view_.onFirstWait = [&] {
    tray = std::make_unique<testing::RunningProcess>(std::vector<std::string>{kTrayer});
  };
  Add("first", {});
  Add("tray-icon", {0, 120, std::nullopt});
  Run();
  const auto starts = log_.WaitForStarts(2);
  ASSERT_EQ(starts.size(), 2u);
  ASSERT_NE(tray, nullptr) << "the run never waited";
  EXPECT_GE(starts[1].forked, ForkTicksOf(tray->pid())) << "started before the tray came";
  EXPECT_TRUE(StatusShown("Waiting for the system tray, 120 s at most: tray-icon"));
  EXPECT_TRUE(dialogs_.shown.empty()) << "the wait did not run out";
}

TEST_F(TrayWaitTest, WithoutATrayTheEntryStartsAtItsTimeOutAndTheSummarySaysSo) {
  Add("first", {});
  Add("tray-icon", {0, 2, std::nullopt});
  Add("after", {});
  dialogs_.answers = {Answer::Ok};
  Run();
  const auto starts = log_.WaitForStarts(3);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[1].args, std::vector<std::string>{"tray-icon"});
  EXPECT_GE(starts[1].forked - starts[0].forked, TicksIn(2));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text,
            "Started without what they waited for:\rtray-icon: no system tray after 2 s");
  EXPECT_EQ(dialogs_.shown[0].style, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(desktop_.systemLog, std::vector<std::string>{"Kavelto: tray-icon: no system tray after 2 s"});
}

}  // namespace
}  // namespace kavelto
