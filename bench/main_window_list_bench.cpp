// The main window on long lists (Qt's offscreen platform): its resident memory
// per entry over the empty window, each list shown in a fresh process of this
// program as a start shows it; and one edit (remove, add, move, switch), made as
// the user makes it and drawn, at 1,000 and at 32,767 entries.

#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/startlist/list_operations.h"
#include "app/startlist/profile_keys.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/widgets/heap_release.h"
#include "app/ui/widgets/list_column.h"
#include "bench/bench_list.h"
#include "bench/bench_window_services.h"
#include "bench/child_process.h"
#include "bench/failing_dialogs.h"
#include "bench/process_figures.h"
#include "bench/ratio_report.h"
#include "bench/temp_folder.h"

namespace kavelto {
namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = kMaxEntries;
constexpr int kMemoryRuns = 5;
constexpr double kMemoryGoalKb = 0.5;
constexpr double kEditGoalSeconds = 5e-3;
constexpr const char* kResidentArgument = "--resident-with";

// A window showing count entries, drawn, with nothing asked before a removal or
// a move.
class ShownList {
 public:
  explicit ShownList(int count) : state_(bench::StateWithEntries(count, "bench.stp")) {
    state_.settings.ConfirmDelete = 0;
    state_.settings.ConfirmMove = 0;
    window_.ShowList();
    window_.show();
    Settle();
  }
  MainScreen& window() { return window_; }
  ProgramState& state() { return state_; }
  // Every event the edit left, the drawing of what it changed among them.
  void Settle() { QApplication::processEvents(); }
  void Select(int row) {
    window_.controls.List1->setFocus();
    QTest::mouseClick(window_.controls.List1->viewport(), Qt::LeftButton, {}, RowCentre(row));
  }
  QPoint RowCentre(int row) const {
    return window_.controls.List1->visualRect(window_.controls.List1->model()->index(row, 0)).center();
  }

 private:
  bench::BenchWindowsDir windows_;
  ProgramState state_;
  FailingDialogs dialogs_;
  bench::BenchWindowServices services_{state_, dialogs_};
  MainScreen window_{state_, dialogs_, services_.Services()};
};

// The middle row, selected and in view, so that an edit lands where the user sees it.
int MiddleRow(ShownList& list) {
  const int row = list.state().list.Count() / 2;
  list.window().controls.List1->scrollTo(list.window().controls.List1->model()->index(row, 0),
                                         QAbstractItemView::PositionAtTop);
  list.Settle();
  list.Select(row);
  list.Settle();
  return row;
}

void BM_RemoveEntry(benchmark::State& bench) {
  ShownList list(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    bench.PauseTiming();
    const int row = MiddleRow(list);
    const ProgramEntry removed = list.state().list.entries[row];
    bench.ResumeTiming();
    QTest::keyClick(list.window().controls.List1, Qt::Key_Delete);
    list.Settle();
    bench.PauseTiming();
    auto& entries = list.state().list.entries;
    entries.insert(entries.begin() + row, removed);
    list.window().ShowList();
    list.Settle();
    bench.ResumeTiming();
  }
}

// As the add dialog's OK: the entry appended, then the list shown.
void BM_AddEntry(benchmark::State& bench) {
  ShownList list(static_cast<int>(bench.range(0)) - 1);
  for (auto _ : bench) {
    AddEntry(list.state(), "Added program", "c:\\tools\\added.exe", EntrySwitch::On, WindowState::Normal, "");
    list.window().ShowList();
    list.Settle();
    bench.PauseTiming();
    RemoveEntry(list.state(), list.state().list.Count() - 1);
    list.window().ShowList();
    list.Settle();
    bench.ResumeTiming();
  }
}

// Move mode on over the middle row, then a click ten rows below it.
void BM_MoveEntry(benchmark::State& bench) {
  ShownList list(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    bench.PauseTiming();
    const int row = MiddleRow(list);
    QTest::mousePress(list.window().controls.List1->viewport(), Qt::RightButton, {}, list.RowCentre(row));
    QTest::mouseRelease(list.window().controls.List1->viewport(), Qt::RightButton, {}, list.RowCentre(row));
    const QPoint target = list.RowCentre(row + 3);
    bench.ResumeTiming();
    QTest::mouseClick(list.window().controls.List1->viewport(), Qt::LeftButton, {}, target);
    list.Settle();
    if (list.window().moveMode.IsOn()) bench.SkipWithError("the entry did not move");
  }
}

// Space in the On/Off column.
void BM_SwitchEntry(benchmark::State& bench) {
  ShownList list(static_cast<int>(bench.range(0)));
  MiddleRow(list);
  list.window().controls.List3->setFocus();
  for (auto _ : bench) {
    QTest::keyClick(list.window().controls.List3, Qt::Key_Space);
    list.Settle();
  }
}

void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Arg(kSmall)
      ->Arg(kLarge)
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly()
      ->MinTime(0.1);
}

BENCHMARK(BM_RemoveEntry)->Apply(Sizes);
BENCHMARK(BM_AddEntry)->Apply(Sizes);
BENCHMARK(BM_MoveEntry)->Apply(Sizes);
BENCHMARK(BM_SwitchEntry)->Apply(Sizes);

// The child: the window with count entries, drawn and its heap trimmed as the
// program does after its first paint; prints its resident kB.
int PrintResident(int argc, char** argv, int count) {
  QApplication application(argc, argv);
  {
    ShownList list(count);
    ReleaseFreeHeapPages();
    std::printf("%ld\n", bench::ResidentMemory(getpid()).rssKb);
    std::fflush(stdout);
    std::_Exit(0);  // the figure is out; the window's teardown is not measured
  }
}

// Resident kB of a fresh process showing count entries, or -1.
long ResidentWith(int count) {
  const std::string text = bench::OutputOfSelf({kResidentArgument, std::to_string(count)});
  return text.empty() ? -1 : std::stol(text);
}

// The median of the runs, each in its own process.
long MedianResidentWith(int count) {
  std::vector<long> runs;
  for (int run = 0; run < kMemoryRuns; ++run) runs.push_back(ResidentWith(count));
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

// The goal is the long list's: at 1,000 entries the window's own noise of a
// few hundred kB weighs as much as the entries.
void PrintMemoryPerEntry() {
  const long empty = MedianResidentWith(0);
  std::printf("\n%-58s %12s %12s %9s %8s\n", "main window, resident memory", "kB", "kB/entry", "", "goal");
  std::printf("%-58s %12ld\n", "empty list", empty);
  for (const int count : {kSmall, kLarge}) {
    const long shown = MedianResidentWith(count);
    const double perEntry = static_cast<double>(shown - empty) / count;
    const std::string task = std::to_string(count) + " entries, over the empty window";
    std::printf("%-58s %12ld %12.2f", task.c_str(), shown, perEntry);
    if (count == kLarge)
      std::printf(" %9s <%6.2f %s", "", kMemoryGoalKb,
                  empty > 0 && shown > 0 && perEntry <= kMemoryGoalKb ? "ok" : "MISSED");
    std::printf("\n");
  }
}

}  // namespace
}  // namespace kavelto

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc == 3 && std::strcmp(argv[1], kavelto::kResidentArgument) == 0)
    return kavelto::PrintResident(argc, argv, std::stoi(argv[2]));
  int status = 0;
  {
    QApplication application(argc, argv);
    using kavelto::bench::Ratio;
    const std::string large = "/" + std::to_string(kavelto::kLarge);
    const std::string small = "/" + std::to_string(kavelto::kSmall);
    std::vector<Ratio> ratios;
    for (const char* edit : {"RemoveEntry", "AddEntry", "MoveEntry", "SwitchEntry"}) {
      const std::string name = std::string("BM_") + edit;
      ratios.push_back(
          Ratio{std::string(edit) + ", 32,767 / 1,000 entries", name + large, name + small, 2.0});
      ratios.push_back(
          Ratio{std::string(edit) + " of 32,767 entries", name + large, "", kavelto::kEditGoalSeconds});
    }
    status = kavelto::bench::RunInterleaved(argc, argv, ratios);
  }
  kavelto::PrintMemoryPerEntry();
  return status;
}
