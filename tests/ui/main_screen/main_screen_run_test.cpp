// Running the list from the main window: Go, the Start command and F2, and the
// countdown lengths of the Options menu.

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <thread>

#include "app/launch/launch_texts.h"
#include "app/ui/main_screen/frame_pacer.h"
#include "app/ui/widgets/list_column.h"
#include "platform/dos/dos_paths.h"
#include "platform/system/windows_directory.h"
#include "tests/launch/recording_launch_view.h"
#include "tests/support/recorder_log.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/ui/main_screen/main_screen_fixture.h"

namespace kavelto::testing {
namespace {

class MainScreenRunTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    state.WindowsDirectory = platform::GetWindowsDirectory();
  }

  static std::string Recorder() { return platform::HostPathToDos(RecorderPath().string()) + ".exe"; }

  RecorderLog log;
  ScopedDosDirectory dosDirectory;
};

TEST_F(MainScreenRunTest, GoStartCommandAndF2RunTheListAndEnd) {
  const std::pair<const char*, std::function<void(MainScreen&)>> gestures[] = {
      {"Go", [](MainScreen& w) { w.controls.Start->click(); }},
      {"MnuStart", [](MainScreen& w) { w.menus.MnuStart->trigger(); }},
      {"F2", [](MainScreen& w) { QTest::keyClick(&w, Qt::Key_F2); }},
  };
  for (const auto& [name, gesture] : gestures) {
    MainScreen screen(state, dialogs, services.Services());
    state.list.entries = {{"Recorder", Recorder() + " " + name, "On", "Max", ""}};
    screen.ShowList();
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    // The window as the run leaves it (the meter shown and full, the watch of
    // the program just started told) and what the started program was given.
    const auto report = [this, &screen] {
      const auto starts = log.WaitForStarts(1);
      std::string args;
      for (const auto& arg : starts.empty() ? std::vector<std::string>{} : starts.back().args)
        args += " " + arg;
      return "meter " + std::string(screen.controls.MeterBar1->isVisible() ? "shown" : "hidden") + " at " +
             std::to_string(screen.controls.MeterBar1->value()) + ", " +
             screen.controls.StatusLine->text().toStdString() + ", " + std::to_string(starts.size()) +
             " started with" + args;
    };
    EXPECT_EXIT(RunToTheEnd([&] { gesture(screen); }, report), ExitedWithCode(0),
                Ended("meter shown at 100, " + std::string(launch_texts::kWatchingStarts.In(state.language)) +
                      ", 1 started with " + name))
        << name;
  }
}

// The window waits for the program just started with its messages served,
// and the run's box tells that it failed at its start.
TEST_F(MainScreenRunTest, AProgramThatFailsAtItsStartIsInTheRunsBox) {
  state.list.entries = {{"Fails", "/bin/sh -c \"exit 3\"", "On", "Max", ""}};
  window.ShowList();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  dialogs.answers = {Answer::Ok};
  const auto report = [this] {
    return dialogs.shown.empty() ? std::string("no box") : dialogs.shown.back().text;
  };
  EXPECT_EXIT(RunToTheEnd([&] { window.controls.Start->click(); }, report), ExitedWithCode(0),
              Ended("/bin/sh -c \"exit 3\" : ended at its start with exit status 3"));
}

bool RowInView(ListColumn* column, int row) {
  return column->viewport()->rect().contains(column->RowRect(row));
}

// The run changes the window far more often than a screen shows it: what it
// changed is shown at the next frame, every column scrolled to the entry under way.
TEST_F(MainScreenRunTest, TheWindowShowsTheRunAsItIsAtEachFrame) {
  ShowEntries(std::vector<ProgramEntry>(60, {"Entry", "c:\\tool.exe", "On", "Max", ""}));
  LaunchView& view = window.LaunchPort();
  view.YieldToMessages();
  view.SelectListRow(50, {});
  view.SetMeterValue(40);
  for (ListColumn* column :
       {window.controls.List1, window.controls.List2, window.controls.List3, window.controls.List4}) {
    EXPECT_EQ(column->currentRow(), 50);
    EXPECT_FALSE(RowInView(column, 50)) << "scrolled before the frame";
  }
  std::this_thread::sleep_for(FramePacer::kFrameInterval);
  view.YieldToMessages();
  for (ListColumn* column :
       {window.controls.List1, window.controls.List2, window.controls.List3, window.controls.List4})
    EXPECT_TRUE(RowInView(column, 50)) << column->objectName().toStdString();
  EXPECT_EQ(window.controls.MeterBar1->value(), 40);
}

// The pointer is busy from a start on and normal again once the window takes
// messages, unless the next start has begun by then.
TEST_F(MainScreenRunTest, TheBusyPointerOfAStartLastsUntilTheWindowTakesMessages) {
  LaunchView& view = window.LaunchPort();
  view.SetBusyPointer(true);
  EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
  view.SetBusyPointer(false);
  view.SetBusyPointer(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor) << "a start under way";
  view.SetBusyPointer(false);
  EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainScreenRunTest, ChoosingATimeOutChecksOnlyItAndMarksAChange) {
  const std::pair<QAction*, int> items[] = {
      {window.menus.Mnu10Secs, 10}, {window.menus.Mnu30Secs, 30}, {window.menus.MnuFiveSecs, 5}};
  for (const auto& [item, seconds] : items) {
    state.ConfigChanged = 0;
    item->trigger();
    EXPECT_EQ(state.settings.AutoTimeOut, seconds);
    EXPECT_EQ(state.ConfigChanged, 1);
    for (QAction* other : {window.menus.MnuFiveSecs, window.menus.Mnu10Secs, window.menus.Mnu30Secs})
      EXPECT_EQ(other->isChecked(), other == item) << seconds;
  }
}

}  // namespace
}  // namespace kavelto::testing
