// The program itself, as Windows would start it: on Qt's offscreen platform,
// with a Windows directory whose default list has three entries, two of them On.
// It counts down five seconds, starts the two in order and ends.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/dos/dos_paths.h"
#include "tests/support/recorder_log.h"
#include "tests/support/temp_windows_dir.h"

extern char** environ;

namespace kavelto::testing {
namespace {

constexpr auto kLongestRun = std::chrono::seconds(30);

// Waits for the program to end; kills it when it takes too long.
std::optional<int> ExitStatusOf(pid_t program) {
  const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
  int status = 0;
  while (waitpid(program, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(program, SIGKILL);
      waitpid(program, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

TEST(EndToEnd, StartsTheActiveEntriesOfTheDefaultListAfterTheCountdownAndEnds) {
  TempWindowsDir windows;
  RecorderLog log;
  const std::string recorder = platform::HostPathToDos(RecorderPath().string()) + ".exe";
  const std::filesystem::path work = windows.file("work");
  std::filesystem::create_directory(work);
  std::ofstream(windows.file("default.stp"), std::ios::binary)
      << "[ProgramDescription]\r\nFile0=First\r\nFile1=Second\r\nFile2=Third\r\n"
      << "[ProgramPath]\r\nFile0=" << recorder << " first\r\nFile1=" << recorder
      << " second\r\nFile2=" << recorder << " third\r\n"
      << "[ProgramActive]\r\nFile0=On\r\nFile1=Off\r\nFile2=On\r\n"
      << "[ProgramStart]\r\nFile0=Max\r\nFile1=Max\r\nFile2=Min\r\n"
      << "[Working Directory]\r\nFile0=" << platform::HostPathToDos(work.string())
      << "\r\nFile1=\r\nFile2=\r\n";

  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  unsetenv("DISPLAY");  // no desktop: window activation fails, as without one
  std::string program = BuiltProgramPath("kavelto").string();
  char* argv[] = {program.data(), nullptr};
  const auto started = std::chrono::steady_clock::now();
  pid_t kavelto = -1;
  ASSERT_EQ(posix_spawn(&kavelto, program.c_str(), nullptr, nullptr, argv, environ), 0);

  EXPECT_EQ(ExitStatusOf(kavelto), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "after the countdown";
  const auto starts = log.WaitForStarts(2);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].args, std::vector<std::string>{"first"});
  EXPECT_EQ(starts[1].args, std::vector<std::string>{"third"});
  EXPECT_EQ(std::filesystem::path(starts[0].cwd), std::filesystem::canonical(work));
}

}  // namespace
}  // namespace kavelto::testing
