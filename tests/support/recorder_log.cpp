/*
 * Gives a test a fresh temporary file, names it in the environment for the programs the test
 * starts afterwards, and parses the records they leave there. Reading keeps no state: Starts
 * parses the file from the top, and WaitForStarts repeats that until enough complete records are
 * found. The variable belongs to the whole process, so a second log alive at the same time would
 * take it over.
 */
#include "tests/support/recorder_log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace kavelto::testing {
namespace {

constexpr char kLogVariable[] = "KAVELTO_RECORDER_LOG";

// The link leads to the running test binary itself, so the result does not depend on the current
// directory.
std::filesystem::path TestProgramFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// "arg" adds to the list, so arguments keep the order of their lines; an unknown name is ignored.
void ReadField(RecordedStart& start, const std::string& name, const std::string& value) {
  if (name == "cwd")
    start.cwd = value;
  else if (name == "exe")
    start.exe = value;
  else if (name == "arg")
    start.args.push_back(value);
  else if (name == "pid")
    start.pid = std::atoi(value.c_str());
  else if (name == "forked")
    start.forked = std::atoll(value.c_str());
  else if (name == "sid")
    start.sid = std::atoi(value.c_str());
  else if (name == "stdin")
    start.stdinIsDevNull = value == "devnull";
  else if (name == "fds")
    start.openFds = value;
}

}  // namespace

std::filesystem::path RecorderPath() { return BuiltProgramPath("recorder"); }

std::filesystem::path BuiltProgramPath(const std::string& name) { return TestProgramFolder() / name; }

RecorderLog::RecorderLog() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kavelto-record-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  // Only the unique, existing file is wanted here: programs get its path, not this descriptor.
  close(fd);
  file_ = pattern;
  setenv(kLogVariable, file_.c_str(), 1);
}

RecorderLog::~RecorderLog() {
  unsetenv(kLogVariable);
  std::error_code ignored;
  std::filesystem::remove(file_, ignored);
}

// A record counts only once its "end" line is there.
std::vector<RecordedStart> RecorderLog::Starts() const {
  std::vector<RecordedStart> starts;
  std::ifstream in(file_);
  RecordedStart current;
  for (std::string line; std::getline(in, line);) {
    if (line == "start")
      current = RecordedStart{};
    else if (line == "end")
      starts.push_back(current);
    else {
      // Only the first blank separates: "arg a b" gives the value "a b", and a lone "arg" an empty
      // one.
      const auto blank = line.find(' ');
      ReadField(current, line.substr(0, blank), blank == std::string::npos ? "" : line.substr(blank + 1));
    }
  }
  // Process ids break ties between forks in the same clock tick.
  std::stable_sort(starts.begin(), starts.end(), [](const RecordedStart& a, const RecordedStart& b) {
    return a.forked != b.forked ? a.forked < b.forked : a.pid < b.pid;
  });
  return starts;
}

std::vector<RecordedStart> RecorderLog::WaitForStarts(std::size_t count,
                                                      std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Read once before looking at the clock, so even a zero timeout returns what is already
  // recorded.
  auto starts = Starts();
  while (starts.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    starts = Starts();
  }
  return starts;
}

}  // namespace kavelto::testing
