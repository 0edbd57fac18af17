// The box that sums up a run's refused starts, at 20 refusals and at 16,384,
// each run in a fresh process of this program on Qt's offscreen platform: the
// memory the run and its box add to the window (resident, from the run's start
// to the box on the screen), and the box's height against the screen's.

#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/launch/launch_engine.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/widgets/heap_release.h"
#include "app/ui/widgets/qt_dialogs.h"
#include "bench/bench_window_services.h"
#include "bench/child_process.h"
#include "bench/process_figures.h"
#include "bench/temp_folder.h"
#include "platform/system/end_program.h"
#include "platform/system/windows_directory.h"

namespace kavelto {
namespace {

constexpr int kFew = 20;
constexpr int kMany = 16384;
constexpr long kMemoryGoalKb = 1024;
constexpr const char* kRunArgument = "--run-refusing";

struct ProgramEnded {};

// The engine's desktop without a display or a system log: a bench must not
// fill the machine's log with thousands of lines.
class QuietDesktop final : public Desktop {
 public:
  bool ActivateWindow(std::string_view) override { return false; }
  void ActivateOwnWindow(std::string_view) override {}
  bool SendEnter(std::string_view) override { return false; }
  bool CanStartMinimized() override { return true; }
  void WriteSystemLog(std::string_view) override {}
};

struct BoxFigures {
  long addedKb = -1;
  int boxHeight = -1;
  int screenHeight = -1;
};

// The child: a run of count entries that each name a program that is not
// there; once its box is up, the figures are printed and the box is closed.
int RunRefusing(int argc, char** argv, int count) {
  QApplication application(argc, argv);
  bench::BenchWindowsDir windows;
  ProgramState state;
  state.WindowsDirectory = platform::GetWindowsDirectory();
  state.list.entries.assign(static_cast<std::size_t>(count),
                            {"Missing", "c:\\no\\such\\folder\\program.exe", "On", "Max", ""});
  QtDialogs dialogs;
  bench::BenchWindowServices services(state, dialogs);
  MainScreen window(state, dialogs, services.Services());
  dialogs.SetParent(&window);
  window.ShowList();
  window.show();
  QApplication::processEvents();
  ReleaseFreeHeapPages();
  const long before = bench::ResidentMemory(getpid()).rssKb;
  BoxFigures figures;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isVisible()) return;
    figures.addedKb = bench::ResidentMemory(getpid()).rssKb - before;
    figures.boxHeight = box->frameGeometry().height();
    figures.screenHeight = box->screen()->availableGeometry().height();
    box->close();
  });
  poll.start(10);
  LaunchView& view = window.LaunchPort();
  QuietDesktop desktop;
  platform::SetEndProgramHandler([](int) { throw ProgramEnded{}; });
  try {
    LaunchEngine(state, view, dialogs, desktop).RunStartupList();
  } catch (const ProgramEnded&) {
  }
  std::printf("%ld %d %d\n", figures.addedKb, figures.boxHeight, figures.screenHeight);
  std::fflush(stdout);
  std::_Exit(0);  // the figures are out; the window's teardown is not measured
}

BoxFigures FiguresOf(int count) {
  const std::string text = bench::OutputOfSelf({kRunArgument, std::to_string(count)});
  BoxFigures figures;
  if (std::sscanf(text.c_str(), "%ld %d %d", &figures.addedKb, &figures.boxHeight, &figures.screenHeight) !=
      3)
    return {};
  return figures;
}

int PrintFigures() {
  const BoxFigures few = FiguresOf(kFew);
  const BoxFigures many = FiguresOf(kMany);
  std::printf("%-58s %12s %12s %9s %8s\n", "summary of refused starts", "20", "16,384", "compared", "goal");
  const long extraKb = many.addedKb - few.addedKb;
  std::printf("%-58s %12ld %12ld %9ld <=%6ld %s\n", "resident kB the run and its box add (difference)",
              few.addedKb, many.addedKb, extraKb, kMemoryGoalKb,
              few.addedKb >= 0 && many.addedKb >= 0 && extraKb <= kMemoryGoalKb ? "ok" : "MISSED");
  for (const BoxFigures* figures : {&few, &many}) {
    const std::string task = std::string("box height px / screen px, ") + (figures == &few ? "20" : "16,384");
    std::printf("%-58s %12d %12d %9s %8s %s\n", task.c_str(), figures->boxHeight, figures->screenHeight, "",
                "fits",
                figures->boxHeight > 0 && figures->boxHeight <= figures->screenHeight ? "ok" : "MISSED");
  }
  return 0;
}

}  // namespace
}  // namespace kavelto

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc == 3 && std::strcmp(argv[1], kavelto::kRunArgument) == 0)
    return kavelto::RunRefusing(argc, argv, std::stoi(argv[2]));
  return kavelto::PrintFigures();
}
