// The cost of finding a program's icon, which the main window pays at every
// change of the selected row: the first icon of a Windows program whose
// resource section also holds a large resource, and a host program's desktop
// entry among the host's own entries (one that is there, and a name with none,
// which reads every entry).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/temp_folder.h"
#include "platform/desktop/desktop_entries.h"
#include "platform/dos/dos_paths.h"
#include "platform/icons/extract_icon.h"
#include "tests/support/icon_fixtures.h"

namespace {

namespace fs = std::filesystem;
using kavelto::testing::PeFileWithIcons;
using kavelto::testing::SolidIconImage;

const fs::path& Folder() {
  static const kavelto::bench::TempFolder folder;
  return folder.path();
}

// A program whose first icon group has a 32 x 32 image and whose second holds a
// 32 MiB image, both in its one resource section.
const std::string& LargeProgram() {
  static const std::string dosPath = [] {
    const auto file = Folder() / "large.exe";
    const auto bytes = PeFileWithIcons({{1, {{32, 32, 32, SolidIconImage(32, 32, 0xFF336699)}}},
                                        {2, {{0, 0, 32, std::vector<std::uint8_t>(32u << 20, 0)}}}});
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return platform::HostPathToDos(file.string());
  }();
  return dosPath;
}

void BM_ExtractIcon_LargeProgram(benchmark::State& state) {
  const std::string& program = LargeProgram();
  for (auto _ : state) benchmark::DoNotOptimize(platform::ExtractIcon(program));
}

void BM_DesktopEntryIcon_Found(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::DesktopEntryIcon("/usr/bin/vim"));
}

void BM_DesktopEntryIcon_None(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::DesktopEntryIcon("kavelto-no-such-program"));
}

BENCHMARK(BM_ExtractIcon_LargeProgram);
BENCHMARK(BM_DesktopEntryIcon_Found);
BENCHMARK(BM_DesktopEntryIcon_None);

}  // namespace

BENCHMARK_MAIN();
