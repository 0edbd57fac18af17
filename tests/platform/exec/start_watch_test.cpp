// Watching programs started detached for an end with a failure at their start:
// real programs, started as WinExec starts them.

#include "platform/exec/start_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/base/detached_spawn.h"
#include "platform/base/readable_wait.h"
#include "tests/support/temp_windows_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

pid_t StartShell(const std::string& script) {
  const platform::SpawnResult started =
      platform::SpawnDetached({"/bin/sh", "-c", script}, "/", platform::ChildOutput::Discard);
  EXPECT_GT(started.pid, 0) << script;
  return started.pid;
}

// Takes failures until nothing is watched any more.
std::vector<platform::ProgramEnd> WatchToTheEnd(platform::StartWatch& watch) {
  std::vector<platform::ProgramEnd> failures;
  for (;;) {
    for (auto& end : watch.TakeFailures()) failures.push_back(std::move(end));
    if (!watch.Watching()) return failures;
    platform::WaitUntilReadable(watch.Descriptors(), *watch.End());
  }
}

bool IsRunning(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

pid_t ParentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string state;
  pid_t parent = 0;
  fields >> state >> parent;
  return parent;
}

// A program that waits until the test opens its fifo, then ends with status 3.
class HeldProgram {
 public:
  explicit HeldProgram(const std::filesystem::path& fifo) : fifo_(fifo) {
    EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  }
  pid_t Start() { return StartShell("read line < '" + fifo_.string() + "'; exit 3"); }
  void Release() {
    const int fd = open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, "go\n", 3), 3);
    close(fd);
  }

 private:
  std::filesystem::path fifo_;
};

// Each ends at once: only a status other than 0 or a signal is a failure, told
// with the caller's names for it.
TEST(StartWatch, TellsTheProgramsThatEndWithAFailure) {
  platform::StartWatch watch(std::chrono::minutes(1));
  const struct {
    std::string script;
    int status;
    int signal;
  } rows[] = {
      {"exit 0", 0, 0}, {"exit 3", 3, 0}, {"kill -KILL $$", 0, SIGKILL}, {"kill -SEGV $$", 0, SIGSEGV}};
  for (const auto& row : rows)
    ASSERT_TRUE(watch.Watch(StartShell(row.script), row.script, "scope of " + row.script));

  const auto failures = WatchToTheEnd(watch);

  ASSERT_EQ(failures.size(), 3u);
  for (const auto& row : rows) {
    if (row.status == 0 && row.signal == 0) continue;
    const auto found = std::find_if(failures.begin(), failures.end(),
                                    [&](const platform::ProgramEnd& end) { return end.label == row.script; });
    ASSERT_NE(found, failures.end()) << row.script;
    EXPECT_EQ(found->exitStatus, row.status) << row.script;
    EXPECT_EQ(found->signal, row.signal) << row.script;
    EXPECT_EQ(found->scope, "scope of " + row.script);
  }
}

// A program still running when its window ends is no longer watched: its end
// with a failure afterwards is not told, and it runs on meanwhile.
TEST(StartWatch, AProgramThatOutlivesItsWindowIsNotTold) {
  kavelto::testing::TempWindowsDir folder;
  HeldProgram held(folder.file("fifo"));
  pid_t program = -1;
  {
    platform::StartWatch watch(std::chrono::seconds(0));
    program = held.Start();
    ASSERT_TRUE(watch.Watch(program, "held"));
    EXPECT_TRUE(WatchToTheEnd(watch).empty());
  }
  EXPECT_TRUE(IsRunning(program));
  held.Release();
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, 0), program) << "adopted during the watch, so reaped here";
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

// The watching process ends first: the program goes on, no longer its child.
TEST(StartWatch, TheProgramSurvivesTheWatchingProcess) {
  kavelto::testing::TempWindowsDir folder;
  HeldProgram held(folder.file("fifo"));
  int report[2];
  ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
  const pid_t watcher = fork();
  ASSERT_GE(watcher, 0);
  if (watcher == 0) {
    platform::StartWatch watch(std::chrono::minutes(1));
    const pid_t started = held.Start();
    const bool watched = started > 0 && watch.Watch(started, "held");
    if (write(report[1], &started, sizeof started) != sizeof started) _exit(2);
    _exit(watched ? 0 : 1);
  }
  close(report[1]);
  pid_t program = -1;
  ASSERT_EQ(read(report[0], &program, sizeof program), static_cast<ssize_t>(sizeof program));
  close(report[0]);
  int status = -1;
  ASSERT_EQ(waitpid(watcher, &status, 0), watcher);
  ASSERT_EQ(status, 0) << "the watcher watched it";

  const platform::OwnedFd pidfd(static_cast<int>(syscall(SYS_pidfd_open, program, 0)));
  ASSERT_TRUE(pidfd.IsOpen());
  EXPECT_TRUE(IsRunning(program));
  EXPECT_NE(ParentOf(program), watcher);
  held.Release();
  pollfd ended{pidfd.Get(), POLLIN, 0};
  EXPECT_EQ(poll(&ended, 1, 30'000), 1) << "it ended when released";
}

}  // namespace
