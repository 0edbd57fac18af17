#include "platform/exec/detached_spawn.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace platform {
namespace {

// The two processes of a start share the caller's memory (CLONE_VM) and the
// caller waits while they run (CLONE_VFORK), so nothing of the caller's address
// space is copied however large it is. They tell the caller how the start went
// through this record, and use only async-signal-safe calls.
struct SpawnJob {
  char* const* argv;
  const char* folder;
  ChildOutput output;
  char* programStackTop;
  pid_t program = -1;
  int error = 0;
  bool badFolder = false;
};

// Each process gets a stack of its own in one mapping.
constexpr std::size_t kStackSize = 64 * 1024;

[[noreturn]] void Fail(SpawnJob& job, bool badFolder) {
  job.error = errno;
  job.badFolder = badFolder;
  _exit(127);
}

// The program's process: a session of its own, input from /dev/null, only the
// standard descriptors, default signal handling, then the program.
int ExecProgram(void* argument) {
  SpawnJob& job = *static_cast<SpawnJob*>(argument);
  // The caller's handlers must never run here, in its memory: every signal is
  // still blocked while they are reset, in this process's own copy of them.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &byDefault, nullptr);
  setsid();
  if (chdir(job.folder) != 0) Fail(job, true);
  const int devNull = open("/dev/null", O_RDWR);
  if (devNull < 0) Fail(job, false);
  dup2(devNull, STDIN_FILENO);
  if (job.output == ChildOutput::Discard) {
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
  }
  close_range(STDERR_FILENO + 1, ~0U, 0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(job.argv[0], job.argv, environ);
  Fail(job, false);
}

// The intermediate process starts the program and ends at once, so that the
// program is adopted by init rather than left to the caller. It resumes only
// once the program has called exec (or failed to), so the record is complete
// when it ends.
int StartDetached(void* argument) {
  SpawnJob& job = *static_cast<SpawnJob*>(argument);
  const pid_t program = clone(ExecProgram, job.programStackTop, CLONE_VM | CLONE_VFORK | SIGCHLD, &job);
  if (program < 0)
    job.error = errno;
  else
    job.program = program;
  _exit(0);
}

SpawnResult Run(SpawnJob& job) {
  void* stacks =
      mmap(nullptr, 2 * kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (stacks == MAP_FAILED) return {-1, errno, false};
  char* const base = static_cast<char*>(stacks);
  job.programStackTop = base + 2 * kStackSize;

  sigset_t all, callerMask;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &callerMask);
  const pid_t intermediate = clone(StartDetached, base + kStackSize, CLONE_VM | CLONE_VFORK | SIGCHLD, &job);
  const int cloneError = errno;
  pthread_sigmask(SIG_SETMASK, &callerMask, nullptr);
  if (intermediate > 0) {
    while (waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  munmap(stacks, 2 * kStackSize);

  if (intermediate < 0) return {-1, cloneError, false};
  if (job.error != 0) return {-1, job.error, job.badFolder};
  if (job.program < 0) return {-1, ECHILD, false};
  return {job.program, 0, false};
}

}  // namespace

SpawnResult SpawnDetached(const std::vector<std::string>& argv, const std::string& hostFolder,
                          ChildOutput output) {
  if (argv.empty()) return {-1, ENOENT, false};
  std::vector<char*> arguments;
  for (const auto& word : argv) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  SpawnJob job{arguments.data(), hostFolder.c_str(), output, nullptr};
  return Run(job);
}

}  // namespace platform
