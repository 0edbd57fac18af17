// The time from LeaveWindows(0) to the end of a kavelto-session of 20 XSMP
// clients (Qt programs) and 20 plain programs, on a headless desktop. With
// plain programs that end on SIGTERM the figure is the protocol's round trips
// and the programs' exits; with plain programs that ignore SIGTERM it is the
// grace period (2 s here) after which they are killed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "tests/session_manager/session_run.h"

namespace {

using kavelto::testing::SessionRun;
using namespace std::chrono_literals;

constexpr int kClients = 20;
constexpr int kPlainPrograms = 20;
constexpr auto kGracePeriod = 2000ms;

std::string Shell(bool plainProgramsIgnoreTerm) {
  std::string body;
  for (int i = 0; i < kClients; ++i) body += "$CLIENT \"$READY\" &\n";
  const std::string plain = plainProgramsIgnoreTerm ? "(trap '' TERM; exec sleep 600) &\n" : "sleep 600 &\n";
  for (int i = 0; i < kPlainPrograms; ++i) body += plain;
  return body + "echo $$ > \"$DIR/shell.pid\"\nexec sleep 600\n";
}

void BM_LeaveWindowsToSessionEnd(benchmark::State& state) {
  const bool stubborn = state.range(0) != 0;
  for (auto _ : state) {
    SessionRun run(Shell(stubborn), kGracePeriod);
    run.Start();
    if (!run.WaitForFile("shell.pid") || run.WaitForClients(kClients).size() < kClients) {
      state.SkipWithError("the session's programs did not start");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto probe = run.RunInSession("leave_windows_probe", {"0"});
    const auto ended = run.WaitForEnd(30s);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (probe.exitCode != 0 || ended != 0) {
      state.SkipWithError("the session did not end as asked");
      break;
    }
    state.SetIterationTime(elapsed.count());
  }
  state.counters["grace_ms"] = static_cast<double>(kGracePeriod.count());
}
BENCHMARK(BM_LeaveWindowsToSessionEnd)
    ->ArgName("plain_programs_ignore_sigterm")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
