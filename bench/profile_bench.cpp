// Timings of the profile engine on start-up files of growing size: parsing,
// reading every key one call at a time and through one snapshot, a whole-file
// commit, and one key-by-key write. Each should grow linearly with the number of entries.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/temp_folder.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_document.h"

namespace {

// Each section gets the same keys, so a file of 1,000 entries holds 5,000 keys.
const char* const kSections[] = {"ProgramDescription", "ProgramPath", "ProgramActive", "ProgramStart",
                                 "Working Directory"};

using kavelto::bench::BenchWindowsDir;

// Made at the first call and kept until exit, so the benchmarks share one directory.
const BenchWindowsDir& TheWindowsDir() {
  static const BenchWindowsDir dir;
  return dir;
}

// One entry gives "[ProgramDescription]", "File0=c:\windows\program0.exe", an empty line, then the
// next section, with CR LF after each line.
std::string StartupFileBytes(int entries) {
  std::string bytes;
  for (const char* section : kSections) {
    if (!bytes.empty()) bytes += "\r\n";
    bytes += std::string("[") + section + "]\r\n";
    for (int i = 0; i < entries; ++i) {
      bytes += "File" + std::to_string(i) + "=c:\\windows\\program" + std::to_string(i) + ".exe\r\n";
    }
  }
  return bytes;
}

std::string WriteStartupFile(int entries) {
  const std::string name = "bench" + std::to_string(entries) + ".stp";
  // The unnamed stream closes at the end of this statement, so the bytes are written out before a
  // benchmark reads the file.
  std::ofstream(TheWindowsDir().host() / name, std::ios::binary) << StartupFileBytes(entries);
  return name;
}

void BM_Parse(benchmark::State& state) {
  const std::string bytes = StartupFileBytes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Built and destroyed in every pass, so the timing holds both.
    const platform::profile::ProfileDocument document(bytes);
    benchmark::DoNotOptimize(&document);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(bytes.size()));
}

// At 1,000 entries one pass makes 5,000 separate calls, going through the five sections for one
// key before it takes the next.
void BM_ReadEveryKey(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  const std::string name = WriteStartupFile(entries);
  for (auto _ : state) {
    for (int i = 0; i < entries; ++i) {
      const std::string key = "File" + std::to_string(i);
      for (const char* section : kSections) {
        benchmark::DoNotOptimize(platform::GetPrivateProfileString(section, key, "Erreur", 255, name));
      }
    }
  }
}

void BM_SnapshotReadEveryKey(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  const std::string name = WriteStartupFile(entries);
  for (auto _ : state) {
    // Taken inside the loop, so that its making counts in the time along with the reads.
    platform::ProfileSnapshot snapshot(name);
    for (int i = 0; i < entries; ++i) {
      const std::string key = "File" + std::to_string(i);
      for (const char* section : kSections) {
        benchmark::DoNotOptimize(snapshot.GetString(section, key, "Erreur", 255));
      }
    }
  }
}

void BM_FreshCommit(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  const std::string name = "fresh" + std::to_string(entries) + ".stp";
  for (auto _ : state) {
    platform::FreshProfileFile file(name);
    for (int i = 0; i < entries; ++i) {
      const std::string key = "File" + std::to_string(i);
      for (const char* section : kSections)
        if (!file.Write(section, key, "c:\\windows\\notepad.exe")) state.SkipWithError("write refused");
    }
    if (file.Commit()) state.SkipWithError("commit failed");
  }
}

void BM_WriteOneKey(benchmark::State& state) {
  const std::string name = WriteStartupFile(static_cast<int>(state.range(0)));
  int value = 0;
  for (auto _ : state) {
    if (!platform::WritePrivateProfileString("ProgramActive", "File0", std::to_string(++value), name))
      state.SkipWithError("write failed");
  }
}

// The argument is entries per section: 32,767 makes 163,835 keys in the file.
BENCHMARK(BM_Parse)->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryKey)->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotReadEveryKey)->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshCommit)->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOneKey)->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
