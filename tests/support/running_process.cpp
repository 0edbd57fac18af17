/*
 * Spawns a program with an extended copy of the environment and keeps its pid until Stop kills and
 * reaps it. A pid of 0 means nothing is running, which makes Stop harmless after a failed start or
 * an earlier Stop.
 */
#include "tests/support/running_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace kavelto::testing {
namespace {

std::vector<char*> Pointers(std::vector<std::string>& words) {
  // The list borrows the strings' buffers, so words must outlive it unchanged.
  std::vector<char*> list;
  for (auto& word : words) list.push_back(word.data());
  list.push_back(nullptr);
  return list;
}

}  // namespace

RunningProcess::RunningProcess(std::vector<std::string> argv) {
  std::vector<std::string> env{"KAVELTO_RECORDER_STAY=30"};
  for (char** variable = environ; *variable; ++variable) env.emplace_back(*variable);
  auto args = Pointers(argv);
  auto envp = Pointers(env);
  if (posix_spawn(&pid_, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) pid_ = 0;
}

void RunningProcess::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
}

}  // namespace kavelto::testing
