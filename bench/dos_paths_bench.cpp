// The cost of turning DOS paths into host paths, which every profile access pays:
// a path that exists as spelt, one found without regard to case, and a new file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/temp_folder.h"
#include "platform/dos/dos_paths.h"

namespace {

namespace fs = std::filesystem;

// A folder of `entries` files, with list.stp among them, removed at exit.
const fs::path& Folder() {
  static const kavelto::bench::TempFolder folder;
  static const bool filled = [] {
    for (int i = 0; i < 1000; ++i) std::ofstream(folder.path() / ("file" + std::to_string(i) + ".txt"));
    std::ofstream(folder.path() / "list.stp");
    return true;
  }();
  static_cast<void>(filled);
  return folder.path();
}

void Convert(benchmark::State& state, const std::string& name) {
  const std::string dos = platform::HostPathToDos(Folder().string()) + "\\" + name;
  for (auto _ : state) benchmark::DoNotOptimize(platform::DosPathToHost(dos));
}

void BM_DosPathToHost_AsSpelt(benchmark::State& state) { Convert(state, "list.stp"); }
void BM_DosPathToHost_OtherCase(benchmark::State& state) { Convert(state, "LIST.STP"); }
void BM_DosPathToHost_NewFile(benchmark::State& state) { Convert(state, "new.stp"); }

BENCHMARK(BM_DosPathToHost_AsSpelt);
BENCHMARK(BM_DosPathToHost_OtherCase);
BENCHMARK(BM_DosPathToHost_NewFile);

}  // namespace

BENCHMARK_MAIN();
