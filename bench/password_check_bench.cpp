// Times one password check (the match of a typed text against the stored
// Argon2id record at libsodium's interactive limits) and making a record. The
// prompt runs one check per OK, so a check must stay well under a second.
// Run with scripts/bench password_check_bench.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/security/password_record.h"

namespace kavelto {
namespace {

const std::string& Record() {
  static const std::string record = [] {
    auto made = WrittenFormOf("correct horse");
    if (!made) std::abort();
    return *made;
  }();
  return record;
}

void BM_CheckRightPassword(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PasswordMatches(Record(), "correct horse"));
}
BENCHMARK(BM_CheckRightPassword)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CheckWrongPassword(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PasswordMatches(Record(), "wrong horse"));
}
BENCHMARK(BM_CheckWrongPassword)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MakeRecord(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(WrittenFormOf("correct horse"));
}
BENCHMARK(BM_MakeRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kavelto

BENCHMARK_MAIN();
