#pragma once
// A program a test starts and keeps running (the recorder stays with
// $KAVELTO_RECORDER_STAY), ended with what it started when the object goes.

#include <sys/types.h>

#include <string>
#include <vector>

namespace kavelto::testing {

class RunningProcess {
 public:
  // Starts argv (argv[0] a host path) with the test's environment and
  // KAVELTO_RECORDER_STAY=30.
  explicit RunningProcess(std::vector<std::string> argv);
  ~RunningProcess() { Stop(); }
  RunningProcess(const RunningProcess&) = delete;
  RunningProcess& operator=(const RunningProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Kills the process and every process of its group, and waits for its end.
  void Stop();

 private:
  pid_t pid_ = 0;
};

}  // namespace kavelto::testing
