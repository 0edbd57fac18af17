#include "platform/exec/detached_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace platform {
namespace {

// What the two forked processes tell the caller through the pipe. Each report
// is written in one write of less than PIPE_BUF bytes, so reports never mix.
enum class ReportKind : int { StartedPid, FolderFailed, ExecFailed };
struct Report {
  ReportKind kind;
  int value;
};

// Only async-signal-safe calls from here on: the caller may have threads.
void Send(int fd, ReportKind kind, int value) {
  const Report report{kind, value};
  while (write(fd, &report, sizeof report) < 0 && errno == EINTR) {
  }
}

[[noreturn]] void ExecProgram(char* const* argv, const char* folder, int devNull, int reportFd,
                              ChildOutput output) {
  setsid();
  if (chdir(folder) != 0) {
    Send(reportFd, ReportKind::FolderFailed, errno);
    _exit(127);
  }
  dup2(devNull, STDIN_FILENO);
  if (output == ChildOutput::Discard) {
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
  }
  // Keep only the standard descriptors and the report pipe, which closes on exec.
  if (reportFd > STDERR_FILENO + 1) close_range(STDERR_FILENO + 1, reportFd - 1, 0);
  close_range(reportFd + 1, ~0U, 0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &byDefault, nullptr);
  execve(argv[0], argv, environ);
  Send(reportFd, ReportKind::ExecFailed, errno);
  _exit(127);
}

// The intermediate process starts the program in a grandchild and ends, so that
// the program is adopted by init rather than left to the caller. The program
// leads a session of its own, whose id is its process id.
[[noreturn]] void StartDetached(char* const* argv, const char* folder, int devNull, int reportFd,
                                ChildOutput output) {
  const pid_t program = fork();
  if (program == 0) ExecProgram(argv, folder, devNull, reportFd, output);
  if (program < 0)
    Send(reportFd, ReportKind::ExecFailed, errno);
  else
    Send(reportFd, ReportKind::StartedPid, program);
  _exit(0);
}

// Moves a descriptor above the standard ones, so that the redirections in the
// child never overwrite it.
int AboveStandardDescriptors(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return moved;
}

SpawnResult ReadReports(int fd) {
  SpawnResult result;
  Report report;
  ssize_t got;
  while ((got = read(fd, &report, sizeof report)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got != sizeof report) break;
    if (report.kind == ReportKind::StartedPid) {
      result.pid = report.value;
      continue;
    }
    result.error = report.value;
    result.badFolder = report.kind == ReportKind::FolderFailed;
  }
  if (result.error != 0)
    result.pid = -1;
  else if (result.pid < 0)
    result.error = ECHILD;
  return result;
}

}  // namespace

SpawnResult SpawnDetached(const std::vector<std::string>& argv, const std::string& hostFolder,
                          ChildOutput output) {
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

  const pid_t intermediate = fork();
  if (intermediate == 0) StartDetached(arguments.data(), hostFolder.c_str(), devNull, writeFd, output);
  const int forkError = errno;
  close(writeFd);
  close(devNull);
  SpawnResult result{-1, forkError, false};
  if (intermediate > 0) {
    result = ReadReports(readFd);
    while (waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  close(readFd);
  return result;
}

}  // namespace platform
