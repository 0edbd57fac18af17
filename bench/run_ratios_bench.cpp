// The real run's cost per entry against a user's alternative and the floor, in
// one interleaved run: the main window (meter, selected row, icon, window
// activation) runs a list of 1,000 "On" entries of /bin/true; dex starts 1,000
// desktop files of the same program; a bare posix_spawn loop starts it 1,000
// times. First without a display (Qt's offscreen platform), then again on an
// Xvfb desktop with openbox, in a second process that this one starts.

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/launch/launch_engine.h"
#include "app/ui/main_screen/main_screen.h"
#include "bench/bench_window_services.h"
#include "bench/ratio_report.h"
#include "bench/temp_folder.h"
#include "platform/exec/winexec.h"
#include "platform/system/end_program.h"
#include "platform/system/windows_directory.h"
#include "tests/support/xvfb_desktop.h"

// Compares four ways of starting the same number of programs and reports ratios between their
// times. Control enters through main, which makes one pass in this process and, if that returns 0,
// has RunOnDisplay start the same executable again with kOnDisplay as its first argument for the
// second pass. Each pass goes through RunHere, which creates the QApplication and gives
// RunInterleaved the pairs of benchmarks to compare. The passes share nothing in memory, but the
// child inherits the environment, so variables set or dropped here decide which platform it runs
// on.
extern char** environ;

namespace kavelto {
namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 1000;
constexpr std::string_view kCommandLine = "c:\\bin\\true.exe";
constexpr const char* kOnDisplay = "--on-display";

// Thrown by the end-program handler in BM_RunStartupList, to unwind out of the engine where the
// program would otherwise end; it carries no data because only the jump matters.
struct ProgramEnded {};

// Answers at once, so that no modal box can hold up a timed run waiting for a user.
class NoDialogs : public Dialogs {
 public:
  Answer MessageBox(std::string_view, int, std::string_view) override { return Answer::Ok; }
  void Beep() override {}
  std::optional<std::string> OpenFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(const FileDialogRequest&) override { return std::nullopt; }
};

// A Windows directory, and 1,000 desktop files of /bin/true that dex starts and
// the icon lookup reads, removed at exit.
class Fixture {
 public:
  Fixture() {
    fs::create_directories(folder_.path() / "windows");
    fs::create_directories(applications());
    for (int i = 0; i < kEntries; ++i) {
      std::ofstream(applications() / ("true" + std::to_string(i) + ".desktop"))
          << "[Desktop Entry]\nType=Application\nName=True " << i << "\nExec=/bin/true\n";
    }
    // Programs started later inherit both variables. XDG_DATA_HOME is the folder above
    // "applications", because desktop files are looked up in that subfolder of it.
    setenv("KAVELTO_WINDIR", (folder_.path() / "windows").c_str(), 1);
    setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
  }
  fs::path applications() const { return folder_.path() / "applications"; }

 private:
  bench::TempFolder folder_;
};

// Built on the first call and kept until exit, so the files are written once per process. The
// benchmarks call it before their timed loops, which keeps that work out of the figures.
const Fixture& TheFixture() {
  static const Fixture fixture;
  return fixture;
}

// Returns the child's pid, or -1 when it could not be started. argv must hold at least the
// program's name, which is looked up in PATH unless it contains a slash. The pointers borrow the
// strings of argv, which outlive the call.
pid_t Spawn(const std::vector<std::string>& argv) {
  std::vector<char*> arguments;
  for (const auto& word : argv) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) return -1;
  return pid;
}

void Reap(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

void BM_PosixSpawnLoop(benchmark::State& state) {
  std::vector<pid_t> started(kEntries);
  for (auto _ : state) {
    for (pid_t& pid : started) pid = Spawn({"/bin/true"});
    // Only the starts are timed; the children are collected off the clock, so none stays a zombie
    // into the next repetition.
    state.PauseTiming();
    for (const pid_t pid : started) Reap(pid);
    state.ResumeTiming();
  }
}

// The program's start call alone, for where the run's time goes.
void BM_WinExecLoop(benchmark::State& state) {
  TheFixture();
  for (auto _ : state) {
    for (int i = 0; i < kEntries; ++i) {
      if (platform::WinExec(kCommandLine, platform::SW_SHOWNORMAL) <= platform::kLastWinExecError)
        state.SkipWithError("the program did not start");
    }
  }
}

void BM_Dex(benchmark::State& state) {
  const std::string folder = TheFixture().applications().string();
  for (auto _ : state) {
    const pid_t dex = Spawn({"dex", "-a", "-s", folder});
    if (dex < 0) state.SkipWithError("dex is missing");
    // Inside the timing, so the figure covers dex from its start to its exit.
    Reap(dex);
  }
}

void BM_RunStartupList(benchmark::State& bench) {
  TheFixture();
  ProgramState state;
  state.WindowsDirectory = platform::GetWindowsDirectory();
  for (int i = 0; i < kEntries; ++i)
    state.list.entries.push_back({"Entry " + std::to_string(i), std::string(kCommandLine), "On", "Max", ""});
  NoDialogs dialogs;
  bench::BenchWindowServices services(state, dialogs);
  MainScreen window(state, dialogs, services.Services());
  window.setWindowTitle(QStringLiteral("Kavelto - c:\\bench.stp"));
  window.ShowList();
  window.show();
  // Handles the events that showing the window has queued, so that they do not fall into the timed
  // loop.
  QApplication::processEvents();
  LaunchView& view = window.LaunchPort();
  platform::SetEndProgramHandler([](int) { throw ProgramEnded{}; });
  for (auto _ : bench) {
    try {
      LaunchEngine(state, view, dialogs, services.desktop).RunStartupList();
    } catch (const ProgramEnded&) {
    }
  }
  // The handler must not outlive the loop, since a throw from it elsewhere would find no matching
  // catch.
  platform::SetEndProgramHandler({});
}

// One iteration already makes kEntries starts, so a figure in milliseconds reads as microseconds
// per start: 800 ms for 1,000 starts is 800 µs each.
BENCHMARK(BM_PosixSpawnLoop)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_WinExecLoop)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_Dex)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_RunStartupList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

int RunHere(int argc, char** argv, const std::string& where) {
  QApplication application(argc, argv);
  using bench::Ratio;
  // The quoted names must match the benchmark functions' names, so renaming a function means
  // changing it here too.
  return bench::RunInterleaved(
      argc, argv,
      {
          Ratio{"start one entry, " + where + " / dex", "BM_RunStartupList", "BM_Dex", 2.0, kEntries},
          Ratio{"start one entry, " + where + " / posix_spawn loop", "BM_RunStartupList", "BM_PosixSpawnLoop",
                3.0, kEntries},
          Ratio{"WinExec alone, " + where + " / posix_spawn loop", "BM_WinExecLoop", "BM_PosixSpawnLoop", 3.0,
                kEntries},
      });
}

// The same benchmarks in a new process of this program on an Xvfb desktop.
int RunOnDisplay(int argc, char** argv) {
  if (!testing::XvfbDesktop::Available()) {
    std::printf("\nXvfb is missing: no run on a display.\n");
    return 0;
  }
  testing::XvfbDesktop desktop;
  // main set this to "offscreen" for the first pass; left in place, the child would inherit it and
  // never draw on the Xvfb desktop.
  unsetenv("QT_QPA_PLATFORM");
  std::vector<std::string> arguments{"/proc/self/exe", kOnDisplay};
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  // Text still buffered here would otherwise appear after the child's output when stdout is a file
  // or a pipe.
  std::fflush(stdout);
  const pid_t child = Spawn(arguments);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit code and counts as a failure, 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace
}  // namespace kavelto

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kavelto::kOnDisplay) == 0) {
    std::printf("\n== on an Xvfb desktop with openbox\n");
    std::vector<char*> rest{argv[0]};
    // Drops the marker again: "prog --on-display X" reaches RunHere as "prog X".
    rest.insert(rest.end(), argv + 2, argv + argc);
    return kavelto::RunHere(static_cast<int>(rest.size()), rest.data(), "X display");
  }
  std::printf("== without a display\n");
  // Must come before RunHere, because Qt picks its platform when the QApplication is constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  unsetenv("DISPLAY");
  if (const int failed = kavelto::RunHere(argc, argv, "no display")) return failed;
  return kavelto::RunOnDisplay(argc, argv);
}
