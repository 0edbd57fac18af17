#pragma once
// Reading what the recorder program (tests/launch/recorder.cpp) wrote about the
// programs a test started. The test points $KAVELTO_RECORDER_LOG at a file of
// its own for the fixture's life.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kavelto::testing {

struct RecordedStart {
  std::string cwd;
  std::string exe;  // the file that ran, so one of several copies of the recorder
  std::vector<std::string> args;
  pid_t pid = 0;
  long long forked = 0;  // clock ticks since boot
  pid_t sid = 0;
  bool stdinIsDevNull = false;
  std::string openFds;  // "0,1,2"
};

// The host path of the recorder, built beside the test programs.
std::filesystem::path RecorderPath();
// The host path of another program built beside the test programs.
std::filesystem::path BuiltProgramPath(const std::string& name);

class RecorderLog {
 public:
  RecorderLog();
  ~RecorderLog();
  RecorderLog(const RecorderLog&) = delete;
  RecorderLog& operator=(const RecorderLog&) = delete;

  // The starts recorded so far, in the order the programs were started (records
  // are written as each program gets to it, which need not be that order).
  std::vector<RecordedStart> Starts() const;
  // Waits until at least count starts are recorded (at most timeout), then
  // returns all of them; fewer when the time ran out.
  std::vector<RecordedStart> WaitForStarts(
      std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

 private:
  std::filesystem::path file_;
};

}  // namespace kavelto::testing
