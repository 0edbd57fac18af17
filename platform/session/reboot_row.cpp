/*
 * Runs the command that reboots the computer, read from the host-program table or, when that has
 * none, the built-in default. The check before the session ends and the run afterwards each read
 * the command anew and report trouble as a sentence, with an empty string for success. The check
 * starts nothing; it only looks for what would keep the command from starting.
 */
#include "platform/session/reboot_row.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/path_search.h"
#include "platform/exec/command_line.h"
#include "platform/profile/profile.h"
#include "platform/system/host_programs_file.h"

extern char** environ;

namespace platform {
namespace {

constexpr std::string_view kSessionSection = "Session";
constexpr std::string_view kRebootKey = "reboot";
constexpr std::string_view kDefaultReboot = "systemctl reboot";

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

std::vector<std::string> RebootCommand() {
  constexpr std::size_t kLongestCommand = 1024;
  auto words = SplitCommandLine(
      GetPrivateProfileString(kSessionSection, kRebootKey, "", kLongestCommand, kHostProgramsFile));
  // A missing or blank row gives no words. The default fills in, so that both users of the result
  // can take its first word unchecked.
  if (words.empty()) words = SplitCommandLine(kDefaultReboot);
  return words;
}

std::string RebootRowProblem() {
  const auto words = RebootCommand();
  const std::string& program = words.front();
  int error = 0;
  struct stat file;
  // The same rule as posix_spawnp: a name without a slash is searched for on the path, one with a
  // slash is taken as a file.
  if (program.find('/') == std::string::npos)
    error = SearchPath(program) ? 0 : ENOENT;
  else if (stat(program.c_str(), &file) != 0)
    error = errno;
  else if (!S_ISREG(file.st_mode) || access(program.c_str(), X_OK) != 0)
    error = EACCES;
  if (error == 0) return {};
  return "The reboot command \"" + Joined(words) + "\" cannot start: " + std::strerror(error);
}

std::string RunRebootRow() {
  auto words = RebootCommand();
  std::vector<char*> argv;
  // argv points into the strings of words, which must not change or go away before the spawn.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The command starts with no signal blocked, whatever the caller blocks.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Without this flag the signal mask set above would be ignored.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  // Returns the error number itself and does not report through errno.
  const int error = posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return "The reboot command \"" + Joined(words) + "\" cannot start: " + std::strerror(error);
  int status = 0;
  // A signal to this program can interrupt the wait while the command still runs; the wait is then
  // taken up again.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  // An exit with status 1 reads "ended with exit status 1.", a kill by SIGKILL "ended by signal
  // 9."
  const std::string how = WIFEXITED(status) ? "with exit status " + std::to_string(WEXITSTATUS(status))
                                            : "by signal " + std::to_string(WTERMSIG(status));
  return "The reboot command \"" + Joined(words) + "\" ended " + how + ".";
}

}  // namespace platform
