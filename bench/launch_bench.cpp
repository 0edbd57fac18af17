// RunStartupList over a list of 1,000 "On" entries of a trivial program, against
// a bare loop that starts the same command line the same way (WinExec, normal
// window). The difference is what the engine adds: the save step, the meter,
// the window activations, the status line and the association test.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/launch/launch_engine.h"
#include "bench/temp_folder.h"
#include "platform/base/readable_wait.h"
#include "platform/exec/winexec.h"
#include "platform/system/end_program.h"
#include "platform/system/windows_directory.h"

namespace {

constexpr int kEntries = 1000;
// A trivial host program, named the Windows way; WinExec finds /bin/true.
constexpr std::string_view kCommandLine = "c:\\bin\\true.exe";

struct ProgramEnded {};

class NoWindow : public kavelto::LaunchView {
 public:
  void ShowStatus(std::string_view) override {}
  int MeterValue() const override { return meter_; }
  void SetMeterValue(int percent) override { meter_ = percent; }
  void ShowMeter() override {}
  void SelectListRow(int, const kavelto::ProgramToStart&) override {}
  void SetBusyPointer(bool) override {}
  std::string Caption() const override { return "Kavelto - c:\\bench.stp"; }
  void YieldToMessages() override {}
  void WaitForDescriptors(const std::vector<int>& descriptors,
                          std::chrono::steady_clock::time_point until) override {
    platform::WaitUntilReadable(descriptors, until);
  }

 private:
  int meter_ = 0;
};

class NoDialogs : public kavelto::Dialogs {
 public:
  kavelto::Answer MessageBox(std::string_view, int, std::string_view) override { return kavelto::Answer::Ok; }
  void Beep() override {}
  std::optional<std::string> OpenFileName(const kavelto::FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(const kavelto::FileDialogRequest&) override { return std::nullopt; }
};

void UseOwnWindowsDirectory() {
  static const kavelto::bench::TempFolder folder;
  setenv("KAVELTO_WINDIR", folder.path().c_str(), 1);
}

void BM_BareLoop(benchmark::State& state) {
  UseOwnWindowsDirectory();
  for (auto _ : state) {
    for (int i = 0; i < kEntries; ++i) {
      if (platform::WinExec(kCommandLine, platform::SW_SHOWNORMAL) <= platform::kLastWinExecError)
        state.SkipWithError("the trivial program did not start");
    }
  }
}

void BM_RunStartupList(benchmark::State& state) {
  UseOwnWindowsDirectory();
  kavelto::ProgramState program;
  program.WindowsDirectory = platform::GetWindowsDirectory();
  for (int i = 0; i < kEntries; ++i)
    program.list.entries.push_back(
        {"Entry " + std::to_string(i), std::string(kCommandLine), "On", "Max", ""});
  NoWindow window;
  NoDialogs dialogs;
  kavelto::PlatformDesktop desktop(/*ownWindowOnX11=*/true);
  kavelto::LaunchEngine engine(program, window, dialogs, desktop);
  platform::SetEndProgramHandler([](int) { throw ProgramEnded{}; });
  for (auto _ : state) {
    try {
      engine.RunStartupList();
    } catch (const ProgramEnded&) {
    }
  }
  platform::SetEndProgramHandler({});
}

BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10)->ReportAggregatesOnly();
BENCHMARK(BM_RunStartupList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly();

}  // namespace

// The two loops take turns, so that a change in the machine's load meanwhile
// weighs on both alike.
int main(int argc, char** argv) {
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave.data());
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
