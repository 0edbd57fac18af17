#include "platform/base/detached_spawn.h"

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

// The two processes of a start share the caller's memory (CLONE_VM), so nothing
// of the caller's address space is copied however large it is. The caller waits
// for the end of the report pipe, which closes once the intermediate process has
// ended and the program has called exec or failed to; until then they use this
// record, the stacks and the arguments, and only async-signal-safe calls.
struct SpawnJob {
  char* const* argv;
  const char* folder;
  ChildOutput output;
  int devNull;
  int reportFd;  // the pipe's write end, closed on exec
  // The gate's ends, or -1: the program's process waits for its end before
  // anything else, so that it writes nothing the caller shares meanwhile.
  int gateFd;
  int gateWriteFd;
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

// Every signal is blocked, so the read ends only at the end of the pipe and
// sets no errno.
void PassGate(const SpawnJob& job) {
  if (job.gateFd < 0) return;
  close(job.gateWriteFd);
  char byte;
  while (read(job.gateFd, &byte, 1) > 0) {
  }
}

// The program's process: a session of its own, input from /dev/null, only the
// standard descriptors, default signal handling, then the program.
int ExecProgram(void* argument) {
  SpawnJob& job = *static_cast<SpawnJob*>(argument);
  PassGate(job);
  // The caller's handlers must never run here, in its memory: every signal is
  // still blocked while they are reset, in this process's own copy of them.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &byDefault, nullptr);
  setsid();
  if (chdir(job.folder) != 0) Fail(job, true);
  dup2(job.devNull, STDIN_FILENO);
  if (job.output == ChildOutput::Discard) {
    dup2(job.devNull, STDOUT_FILENO);
    dup2(job.devNull, STDERR_FILENO);
  }
  // Keep only the standard descriptors and the report pipe, which closes on exec.
  if (job.reportFd > STDERR_FILENO + 1) close_range(STDERR_FILENO + 1, job.reportFd - 1, 0);
  close_range(job.reportFd + 1, ~0U, 0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(job.argv[0], job.argv, environ);
  Fail(job, false);
}

// The intermediate process starts the program and ends at once, so that the
// program is adopted by init rather than left to the caller.
int StartDetached(void* argument) {
  SpawnJob& job = *static_cast<SpawnJob*>(argument);
  const pid_t program = clone(ExecProgram, job.programStackTop, CLONE_VM | SIGCHLD, &job);
  if (program < 0)
    job.error = errno;
  else
    job.program = program;
  _exit(0);
}

// Moves a descriptor above the standard ones, so that the redirections in the
// program's process never overwrite it.
int AboveStandardDescriptors(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return moved;
}

// Until the pipe ends the other processes may still write errno, which they
// share with this thread: nothing here reads it.
void WaitForEndOfPipe(int fd) {
  char byte;
  while (read(fd, &byte, 1) != 0) {
  }
}

SpawnResult Run(SpawnJob& job, int readFd, const BeforeRun& beforeRun) {
  void* stacks =
      mmap(nullptr, 2 * kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (stacks == MAP_FAILED) return {-1, errno, false};
  char* const base = static_cast<char*>(stacks);
  job.programStackTop = base + 2 * kStackSize;

  sigset_t all, callerMask;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &callerMask);
  const pid_t intermediate = clone(StartDetached, base + kStackSize, CLONE_VM | SIGCHLD, &job);
  const int cloneError = errno;
  pthread_sigmask(SIG_SETMASK, &callerMask, nullptr);
  close(job.reportFd);
  if (intermediate > 0) {
    // The intermediate ends at once, the program's process waiting at the gate.
    while (waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (job.gateFd >= 0) {
      if (job.program > 0) beforeRun(job.program);
      close(job.gateWriteFd);
    }
    WaitForEndOfPipe(readFd);
  } else if (job.gateFd >= 0) {
    close(job.gateWriteFd);
  }
  munmap(stacks, 2 * kStackSize);

  if (intermediate < 0) return {-1, cloneError, false};
  if (job.error != 0) return {-1, job.error, job.badFolder};
  if (job.program < 0) return {-1, ECHILD, false};
  return {job.program, 0, false};
}

// The gate's ends, above the standard descriptors; none without beforeRun.
bool OpenGate(const BeforeRun& beforeRun, int (&gate)[2]) {
  gate[0] = gate[1] = -1;
  if (!beforeRun) return true;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  gate[0] = AboveStandardDescriptors(fds[0]);
  gate[1] = AboveStandardDescriptors(fds[1]);
  if (gate[0] >= 0 && gate[1] >= 0) return true;
  for (const int fd : gate)
    if (fd >= 0) close(fd);
  return false;
}

}  // namespace

SpawnResult SpawnDetached(const std::vector<std::string>& argv, const std::string& hostFolder,
                          ChildOutput output, const BeforeRun& beforeRun) {
  if (argv.empty()) return {-1, ENOENT, false};
  std::vector<char*> arguments;
  for (const auto& word : argv) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);

  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return {-1, errno, false};
  const int readFd = AboveStandardDescriptors(pipeFds[0]);
  const int writeFd = AboveStandardDescriptors(pipeFds[1]);
  const int devNull = AboveStandardDescriptors(open("/dev/null", O_RDWR | O_CLOEXEC));
  if (readFd < 0 || writeFd < 0 || devNull < 0) {
    const int error = errno;
    for (const int fd : {readFd, writeFd, devNull})
      if (fd >= 0) close(fd);
    return {-1, error, false};
  }
  int gate[2];
  if (!OpenGate(beforeRun, gate)) {
    const int error = errno;
    for (const int fd : {readFd, writeFd, devNull}) close(fd);
    return {-1, error, false};
  }
  SpawnJob job{arguments.data(), hostFolder.c_str(), output, devNull, writeFd, gate[0], gate[1], nullptr};
  const SpawnResult result = Run(job, readFd, beforeRun);
  close(readFd);
  close(devNull);
  if (gate[0] >= 0) close(gate[0]);
  return result;
}

}  // namespace platform
