#pragma once
// Runs a bench's timings interleaved (so that a change in the machine's load
// weighs on all of them alike) and prints, after Google Benchmark's own table,
// each of the program's timings against its peer or floor as a ratio with its
// goal.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kavelto::bench {

// One line of the table: the median of `timing` per `perItems` items (the
// entries of a list, the programs of a run) divided by that of `against` per
// `againstPerItems` (0: the same number), to be at most `goal`. Without
// `against`, goal is an upper bound in seconds.
struct Ratio {
  std::string task;
  std::string timing;
  std::string against;
  double goal;
  double perItems = 1;
  double againstPerItems = 0;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (!single && run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      seconds_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-58s %12s %12s %9s %8s\n", "task (per item)", "kavelto", "against", "ratio", "goal");
    for (const Ratio& ratio : ratios_) PrintLine(ratio);
  }

 private:
  void PrintLine(const Ratio& ratio) const {
    const auto timing = seconds_.find(ratio.timing);
    if (timing == seconds_.end()) return;
    const double own = timing->second / ratio.perItems;
    if (ratio.against.empty()) {
      std::printf("%-58s %12s %12s %9s <%7s %s\n", ratio.task.c_str(), Time(own).c_str(), "-", "-",
                  Time(ratio.goal).c_str(), own <= ratio.goal ? "ok" : "MISSED");
      return;
    }
    const auto against = seconds_.find(ratio.against);
    if (against == seconds_.end()) return;
    const double other =
        against->second / (ratio.againstPerItems > 0 ? ratio.againstPerItems : ratio.perItems);
    const double factor = own / other;
    std::printf("%-58s %12s %12s %8.2fx %7.2fx %s\n", ratio.task.c_str(), Time(own).c_str(),
                Time(other).c_str(), factor, ratio.goal, factor <= ratio.goal ? "ok" : "MISSED");
  }

  static std::string Time(double seconds) {
    char text[32];
    if (seconds >= 1e-3)
      std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
      std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
      std::snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
    return text;
  }

  std::vector<Ratio> ratios_;
  std::map<std::string, double> seconds_;
};

// Benchmark's main, with random interleaving on and the ratios printed at the end.
inline int RunInterleaved(int argc, char** argv, std::vector<Ratio> ratios) {
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave.data());
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace kavelto::bench
