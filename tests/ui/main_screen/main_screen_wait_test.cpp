// A run that waits before an entry, in the main window: the status line names
// the wait and the entry, its row is selected, the meter stays where the
// started entries left it, and the window takes input meanwhile.

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

#include "app/launch/startup_texts.h"
#include "platform/dos/dos_paths.h"
#include "platform/system/windows_directory.h"
#include "tests/support/recorder_log.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/ui/main_screen/main_screen_fixture.h"

namespace kavelto::testing {
namespace {

class MainScreenWaitTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    state.WindowsDirectory = platform::GetWindowsDirectory();
  }

  static std::string Recorder() { return platform::HostPathToDos(RecorderPath().string()) + ".exe"; }

  RecorderLog log;
  ScopedDosDirectory dosDirectory;
};

// A close asked for during the wait asks as during any run; No lets the run go on.
TEST_F(MainScreenWaitTest, TheWindowShowsTheWaitAndTakesInputMeanwhile) {
  ShowEntries({{"First", Recorder() + " first", "On", "Max", ""},
               {"Mail", Recorder() + " mail", "On", "Max", "", {2, std::nullopt, std::nullopt}}});
  std::string whileWaiting;
  auto* watch = new QTimer(&window);
  QObject::connect(watch, &QTimer::timeout, [&, watch] {
    const QString status = window.controls.StatusLine->text();
    if (!status.startsWith("Starts in ") || !status.endsWith(" s: Mail")) return;
    watch->stop();
    whileWaiting = "row " + std::to_string(window.controls.List1->currentRow()) + ", meter " +
                   std::to_string(window.controls.MeterBar1->value());
    dialogs.answers = {Answer::No};
    RequestClose();
  });
  watch->start(5);
  const auto report = [&] {
    const auto starts = log.WaitForStarts(2);
    std::string asked;
    for (const auto& message : dialogs.shown) asked += "[" + message.text + "]";
    return "waiting: " + whileWaiting + "; asked: " + asked + "; " + std::to_string(starts.size()) +
           " started, the last " + (starts.empty() ? "" : starts.back().args.at(0));
  };
  EXPECT_EXIT(RunToTheEnd([&] { window.controls.Start->click(); }, report), ExitedWithCode(0),
              Ended("waiting: row 1, meter 50; asked: [" +
                    std::string(startup_texts::kCloseQuestion.In(Language::USEnglish)) +
                    "]; 2 started, the last mail"));
}

}  // namespace
}  // namespace kavelto::testing
