// Times loading and saving start-up lists of 1,000 to 32,767 entries. Run with
// scripts/bench; time should grow linearly with the number of entries.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/startlist/profile_keys.h"
#include "app/startlist/startup_file.h"
#include "app/startlist/startup_list.h"
#include "bench/bench_list.h"
#include "bench/failing_dialogs.h"
#include "bench/temp_folder.h"
#include "platform/system/windows_directory.h"

namespace kavelto {
namespace {

using bench::BenchWindowsDir;

ProgramState StateWithEntries(int count) { return bench::StateWithEntries(count, "bench.stp"); }

void BM_SaveStartupFile(benchmark::State& bench) {
  BenchWindowsDir windir;
  ProgramState state = StateWithEntries(static_cast<int>(bench.range(0)));
  FailingDialogs dialogs;
  for (auto _ : bench) SaveStartupFile(state, dialogs);
  bench.SetComplexityN(bench.range(0));
}

// A load as at start-up: the file has not been read before.
void BM_ReadStartupFile(benchmark::State& bench) {
  BenchWindowsDir windir;
  ProgramState saved = StateWithEntries(static_cast<int>(bench.range(0)));
  FailingDialogs dialogs;
  SaveStartupFile(saved, dialogs);
  const std::filesystem::path file = windir.host() / "bench.stp";
  const std::filesystem::path master = windir.host() / "master.stp";
  std::filesystem::copy_file(file, master);
  for (auto _ : bench) {
    bench.PauseTiming();
    // A fresh copy put in place: to the reader the file has changed.
    std::filesystem::copy_file(master, windir.host() / "fresh.stp");
    std::filesystem::rename(windir.host() / "fresh.stp", file);
    ProgramState state = StateWithEntries(0);
    bench.ResumeTiming();
    ReadStartupFile(state);
    if (state.list.Count() != bench.range(0)) std::abort();
  }
  bench.SetComplexityN(bench.range(0));
}

// Loading the same unchanged file again.
void BM_ReadStartupFileAgain(benchmark::State& bench) {
  BenchWindowsDir windir;
  ProgramState saved = StateWithEntries(static_cast<int>(bench.range(0)));
  FailingDialogs dialogs;
  SaveStartupFile(saved, dialogs);
  for (auto _ : bench) {
    ProgramState state = StateWithEntries(0);
    ReadStartupFile(state);
    benchmark::DoNotOptimize(state.list.entries.data());
  }
  bench.SetComplexityN(bench.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1000)
      ->Arg(10000)
      ->Arg(kMaxEntries)
      ->Unit(benchmark::kMillisecond)
      ->Complexity(benchmark::oN);
}

BENCHMARK(BM_ReadStartupFile)->Apply(Sizes);
BENCHMARK(BM_ReadStartupFileAgain)->Apply(Sizes);
BENCHMARK(BM_SaveStartupFile)->Apply(Sizes);

}  // namespace
}  // namespace kavelto

BENCHMARK_MAIN();
