/*
 * Spawns a program as leader of a new process group and later kills that group; pid_ doubles as
 * the group id, and 0 means there is nothing to stop.
 */
#include "tests/support/running_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace kavelto::testing {
namespace {

// The pointers reach into words, which must stay alive and unchanged while the list is in use.
std::vector<char*> Pointers(std::vector<std::string>& words) {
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
  // A process group of its own, so that Stop also ends what the program started
  // (a shell's commands).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  // A failed spawn leaves the pid unspecified; 0 keeps Stop from signalling a stranger.
  if (posix_spawn(&pid_, args[0], nullptr, &attributes, args.data(), envp.data()) != 0) pid_ = 0;
  posix_spawnattr_destroy(&attributes);
}

void RunningProcess::Stop() {
  if (pid_ <= 0) return;
  // The minus sign addresses the whole group.
  kill(-pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
}

}  // namespace kavelto::testing
