// What one tick of the About window costs: the machine figures, the free space
// of the current drive through ZENDRAK, and the whole refresh.

#include <benchmark/benchmark.h>

#include "app/sysinfo/about_procedures.h"
#include "platform/system/system_figures.h"

namespace {

// Answers at once, so that no message box can hold up a timed run; the file dialogs answer as if
// cancelled.
struct Dialogs : kavelto::Dialogs {
  kavelto::Answer MessageBox(std::string_view, int, std::string_view) override { return kavelto::Answer::Ok; }
  void Beep() override {}
  std::optional<std::string> OpenFileName(const kavelto::FileDialogRequest&) override { return {}; }
  std::optional<std::string> SaveFileName(const kavelto::FileDialogRequest&) override { return {}; }
};

// Drops what it is shown, which keeps drawing out of the figures. The two texts go through
// DoNotOptimize so that the compiler cannot discard the work of making them.
struct View : kavelto::AboutView {
  void CentreOnScreen() override {}
  void ShowProgramText(std::string_view) override {}
  void ShowProgramVersion(std::string_view) override {}
  void SetCloseCaption(std::string_view) override {}
  void ShowDosVersion(std::string_view) override {}
  void ShowWindowsVersion(std::string_view) override {}
  void ShowProcessorAndMode(std::string_view) override {}
  void ShowFreeMemory(std::string_view text) override { benchmark::DoNotOptimize(text); }
  void ShowFreeGdiResources(int) override {}
  void ShowFreeUserResources(int) override {}
  void ShowFreeSpace(std::string_view text) override { benchmark::DoNotOptimize(text); }
  void ShowDrive(char) override {}
};

void GetFreeSpace(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::GetFreeSpace(0));
}
BENCHMARK(GetFreeSpace);

void GetFreeSystemResources(benchmark::State& state) {
  // The resource index comes from the Arg values at the registration below, and each value is
  // reported as a benchmark of its own.
  const auto index = static_cast<std::uint16_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(platform::GetFreeSystemResources(index));
}
BENCHMARK(GetFreeSystemResources)->Arg(platform::GFSR_GDIRESOURCES)->Arg(platform::GFSR_USERRESOURCES);

void GetDriveSpaceThroughZendrak(benchmark::State& state) {
  // Made once before the loop, so the timing covers the queries and not the construction.
  kavelto::ZendrakDriveSpace space;
  for (auto _ : state) benchmark::DoNotOptimize(space.OfCurrentDrive());
}
BENCHMARK(GetDriveSpaceThroughZendrak);

// Times the refresh as a whole with the real figures and drive space behind it; only the view and
// the dialogs are stubs. All objects are set up before the loop, so one iteration is one Refresh
// call on the same AboutProcedures.
void Refresh(benchmark::State& state) {
  View view;
  Dialogs dialogs;
  kavelto::HostSystemFigures figures;
  kavelto::ZendrakDriveSpace space;
  kavelto::AboutProcedures procedures(view, figures, space, dialogs, kavelto::Language::USEnglish, "C:\\");
  for (auto _ : state) procedures.Refresh();
}
BENCHMARK(Refresh);

}  // namespace

BENCHMARK_MAIN();
