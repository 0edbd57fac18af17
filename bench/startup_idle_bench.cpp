// Kavelto's start-up and idle cost against the least a Qt Widgets window costs,
// measured from outside both programs on a headless X server (Xvfb, no window
// manager): the time from starting the program to its first window's first
// drawn pixels, in one interleaved run; then, once each window has been idle a
// second, the context switches over five seconds and the resident memory.
// Kavelto starts with an empty fresh Windows directory each time, and again
// with one an earlier start installed; the peer is label_window, one QLabel.

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "bench/process_figures.h"
#include "bench/ratio_report.h"
#include "bench/temp_folder.h"
#include "bench/x_first_paint.h"

extern char** environ;

namespace kavelto {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kPaintTimeout = std::chrono::seconds(30);
constexpr auto kSettle = std::chrono::seconds(1);
constexpr auto kIdleSpan = std::chrono::seconds(5);
constexpr double kStartGoal = 1.3;
constexpr long kWakeUpGoal = 0;
constexpr std::size_t kMappingsShown = 10;

using bench::TempFolder;

// The X server, and configuration, data and run-time folders of their own for
// the programs, so that neither reads the user's (mkdtemp's 0700 suits Qt's
// run-time folder).
struct Desktop {
  bench::XFirstPaint x;
  TempFolder home;
};

Desktop& TheDesktop() {
  static Desktop desktop;
  return desktop;
}

// The variables each start sets itself, or drops: the display, the session
// manager and the folders the programs read.
bool Replaced(std::string_view variable) {
  for (std::string_view name : {"DISPLAY=", "QT_QPA_PLATFORM=", "SESSION_MANAGER=", "KAVELTO_WINDIR=",
                                "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_RUNTIME_DIR="})
    if (variable.substr(0, name.size()) == name) return true;
  return false;
}

// One start of a program on the desktop with the given Windows directory, the
// program stopped at the end.
class Started {
 public:
  Started(const std::string& program, const fs::path& windows) {
    Desktop& desktop = TheDesktop();
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
      if (!Replaced(*variable)) variables.emplace_back(*variable);
    }
    variables.push_back("DISPLAY=" + desktop.x.display());
    variables.push_back("KAVELTO_WINDIR=" + windows.string());
    variables.push_back("XDG_CONFIG_HOME=" + (desktop.home.path() / "config").string());
    variables.push_back("XDG_DATA_HOME=" + (desktop.home.path() / "data").string());
    variables.push_back("XDG_RUNTIME_DIR=" + desktop.home.path().string());
    std::vector<char*> environment;
    for (auto& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string path = (fs::read_symlink("/proc/self/exe").parent_path() / program).string();
    char* argv[] = {path.data(), nullptr};
    desktop.x.Drain();
    started_ = Clock::now();
    if (posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, environment.data()) != 0) pid_ = -1;
  }
  ~Started() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  // Seconds from the start to the first drawn window, or a negative number.
  double SecondsToFirstPaint() const {
    if (pid_ <= 0 || !TheDesktop().x.WaitForFirstPaint(started_ + kPaintTimeout)) return -1;
    return std::chrono::duration<double>(Clock::now() - started_).count();
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  Clock::time_point started_;
};

// Each start with an empty fresh Windows directory, or with `installed`.
void TimeFirstPaint(benchmark::State& state, const std::string& program,
                    const fs::path* installed = nullptr) {
  for (auto _ : state) {
    const TempFolder fresh;
    const Started run(program, installed ? *installed : fresh.path());
    const double seconds = run.SecondsToFirstPaint();
    if (seconds < 0) {
      state.SkipWithError("the program showed no window");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_KaveltoFirstPaint(benchmark::State& state) { TimeFirstPaint(state, "kavelto"); }

// The Windows directory an earlier start installed, as on every start but the first.
void BM_KaveltoFirstPaintInstalled(benchmark::State& state) {
  const TempFolder windows;
  if (Started("kavelto", windows.path()).SecondsToFirstPaint() < 0) state.SkipWithError("no window");
  TimeFirstPaint(state, "kavelto", &windows.path());
}
void BM_LabelWindowFirstPaint(benchmark::State& state) { TimeFirstPaint(state, "label_window"); }

BENCHMARK(BM_KaveltoFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ReportAggregatesOnly();
BENCHMARK(BM_KaveltoFirstPaintInstalled)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ReportAggregatesOnly();
BENCHMARK(BM_LabelWindowFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ReportAggregatesOnly();

void PrintGoalLine(const char* figure, long own, long other, long compared, long goal) {
  std::printf("%-58s %12ld %12ld %9ld <=%6ld %s\n", figure, own, other, compared, goal,
              compared <= goal ? "ok" : "MISSED");
}

// A figure reported for what it is, with no goal to meet.
void PrintLine(const char* figure, long own, long other) {
  std::printf("%-58s %12ld %12ld %9ld\n", figure, own, other, own - other);
}

// The mappings whose resident memory differs most between the two programs,
// named by their files' base names: where the difference goes.
void PrintLargestDifferences(pid_t own, pid_t peer) {
  const auto ownMappings = bench::ResidentByMapping(own);
  const auto peerMappings = bench::ResidentByMapping(peer);
  std::map<std::string, std::pair<long, long>> both;
  for (const auto& [name, kb] : ownMappings) both[name].first = kb;
  for (const auto& [name, kb] : peerMappings) both[name].second = kb;
  std::vector<std::pair<std::string, std::pair<long, long>>> rows(both.begin(), both.end());
  const auto difference = [](const auto& row) { return std::labs(row.second.first - row.second.second); };
  std::sort(rows.begin(), rows.end(),
            [&](const auto& a, const auto& b) { return difference(a) > difference(b); });
  std::printf("\n%-58s %12s %12s %9s\n", "largest Rss differences by mapping, kB", "kavelto", "label",
              "difference");
  for (std::size_t i = 0; i < std::min<std::size_t>(rows.size(), kMappingsShown); ++i) {
    const auto& [name, kb] = rows[i];
    std::printf("  %-56s %12ld %12ld %9ld\n", fs::path(name).filename().c_str(), kb.first, kb.second,
                kb.first - kb.second);
  }
}

// Both programs' figures over the same span once both windows have been idle a
// while, so that the machine's other processes, which share some of their
// pages, weigh on both alike.
bool PrintIdle() {
  const TempFolder windows;
  const Started peer("label_window", windows.path());
  if (peer.SecondsToFirstPaint() < 0) return false;
  const Started own("kavelto", windows.path());
  if (own.SecondsToFirstPaint() < 0) return false;
  std::this_thread::sleep_for(kSettle);
  const long ownBefore = bench::ContextSwitches(own.pid());
  const long peerBefore = bench::ContextSwitches(peer.pid());
  if (ownBefore <= 0 || peerBefore <= 0) return false;
  std::this_thread::sleep_for(kIdleSpan);
  const long ownWakeUps = bench::ContextSwitches(own.pid()) - ownBefore;
  const long peerWakeUps = bench::ContextSwitches(peer.pid()) - peerBefore;
  const bench::Memory ownMemory = bench::ResidentMemory(own.pid());
  const bench::Memory peerMemory = bench::ResidentMemory(peer.pid());

  std::printf("\n%-58s %12s %12s %9s %8s\n", "idle figure (compared)", "kavelto", "label", "compared",
              "goal");
  PrintGoalLine("context switches in 5 s idle (kavelto's)", ownWakeUps, peerWakeUps, ownWakeUps, kWakeUpGoal);
  std::printf("\n%-58s %12s %12s %9s\n", "idle resident memory, kB", "kavelto", "label", "difference");
  PrintLine("Rss", ownMemory.rssKb, peerMemory.rssKb);
  PrintLine("Pss", ownMemory.pssKb, peerMemory.pssKb);
  PrintLine("private", ownMemory.privateKb, peerMemory.privateKb);
  PrintLargestDifferences(own.pid(), peer.pid());
  return true;
}

}  // namespace
}  // namespace kavelto

int main(int argc, char** argv) {
  using kavelto::bench::Ratio;
  kavelto::bench::RunInterleaved(
      argc, argv,
      {Ratio{"start to first painted window / one-label Qt window", "BM_KaveltoFirstPaint",
             "BM_LabelWindowFirstPaint", kavelto::kStartGoal},
       Ratio{"same, Windows directory installed before / one-label window", "BM_KaveltoFirstPaintInstalled",
             "BM_LabelWindowFirstPaint", kavelto::kStartGoal}});
  if (!kavelto::PrintIdle()) std::printf("\nNo idle figures: a program showed no window or ended.\n");
  return 0;
}
