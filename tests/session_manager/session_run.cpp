/*
 * Runs a session manager and the probe programs that talk to it as child processes, and follows
 * them through files, a pipe and their wait statuses. A SessionRun lays out its folder and
 * system.ini first; Start then launches the session and reads back the SESSION_MANAGER that the
 * shell script's prelude wrote, and RunInSession hands that value to a probe. A child's exit can
 * be collected just once, so status_ keeps it for Running, WaitForEnd and the destructor.
 */
#include "tests/session_manager/session_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/file_bytes.h"
#include "tests/support/recorder_log.h"

extern char** environ;

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string DosPath(const fs::path& host) {
  std::string path = "c:" + host.string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// A missing file gives an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Takes words[0] as a path, with no search of PATH, so words must not be empty. The argv pointers
// borrow from words. The caller has to collect the child.
pid_t Spawn(const std::vector<std::string>& words, int outputFd, const fs::path& errorFile) {
  std::vector<char*> argv;
  for (const auto& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (outputFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0600);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + words[0]);
  return pid;
}

// Tells a client's own file from its companions in the ready folder: 4711 passes, 4711.asked and
// 4711.tmp do not.
bool AllDigits(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

pid_t StartWithSessionManager(const std::string& sessionManager, const std::vector<std::string>& words,
                              int outputFd, const fs::path& errorFile) {
  // The child gets the environment as it is when spawned, so the variable is needed only around
  // Spawn; left set, it would reach a kavelto-session launched later.
  setenv("SESSION_MANAGER", sessionManager.c_str(), 1);
  const pid_t started = Spawn(words, outputFd, errorFile);
  unsetenv("SESSION_MANAGER");
  return started;
}

ProbeResult RunWithSessionManager(const std::string& sessionManager, const std::string& program,
                                  const std::vector<std::string>& arguments, const fs::path& errorFile) {
  std::vector<std::string> words{BuiltProgramPath(program).string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  int output[2];
  // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 makes for its standard
  // output lacks the flag and stays open.
  if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t probe = StartWithSessionManager(sessionManager, words, output[1], errorFile);
  // With this end still open here, read would never report end of file and the loop would run to
  // its deadline.
  close(output[1]);
  ProbeResult result;
  const auto deadline = Clock::now() + 20s;
  char buffer[512];
  for (;;) {
    pollfd ready{output[0], POLLIN, 0};
    // Checked in each round, so a probe that keeps writing is stopped too; one killed here gets
    // exitCode -1.
    if (Clock::now() >= deadline) {
      kill(probe, SIGKILL);
      break;
    }
    if (poll(&ready, 1, 50) <= 0) continue;
    const ssize_t got = read(output[0], buffer, sizeof buffer);
    if (got <= 0) break;
    result.output.append(buffer, got);
  }
  close(output[0]);
  int status = 0;
  waitpid(probe, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool ProcessRuns(pid_t process) {
  // An id of 0 or less would address process groups. A zombie still answers signal 0, so its state
  // is read as well.
  if (process <= 0 || kill(process, 0) != 0) return false;
  const std::string stat = ReadAll("/proc/" + std::to_string(process) + "/stat");
  // The name in parentheses may hold a ')' itself, so the last one counts: in "12 (sh) Z 1" it is
  // at index 6 and the state at 8.
  const auto nameEnd = stat.rfind(')');
  return nameEnd != std::string::npos && nameEnd + 2 < stat.size() && stat[nameEnd + 2] != 'Z';
}

// A missing or empty file gives 0, which ProcessRuns reports as not running.
pid_t ProcessIdIn(const fs::path& file) { return static_cast<pid_t>(std::atol(ReadAll(file).c_str())); }

// windows_ has to be declared before dir_, which is taken from it. The variables are set in the
// test's own process, whose environment Spawn passes on.
SessionRun::SessionRun(const std::string& shellBody, std::chrono::milliseconds gracePeriod,
                       std::chrono::milliseconds saveTimeout)
    : dir_(windows_.host()), gracePeriod_(gracePeriod), saveTimeout_(saveTimeout) {
  fs::create_directories(dir_ / "ready");
  setenv("ICEAUTHORITY", (dir_ / "iceauthority").c_str(), 1);
  // Qt programs would start a bus of their own, which would then keep the session.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  unsetenv("SESSION_MANAGER");
  const std::string shell = WriteShellScript("shell.bat", shellBody);
  std::ofstream(windows_.file("system.ini")) << "[boot]\r\nshell=" << shell << "\r\n";
}

// Running is false before a launch, when session_ is -1 and kill would signal every process it
// may, and after the exit was collected. The members are destroyed after this body, so the folder
// is still there while the session ends.
SessionRun::~SessionRun() {
  if (!Running()) return;
  kill(session_, SIGTERM);
  if (!WaitForEnd(10s)) {
    kill(session_, SIGKILL);
    waitpid(session_, nullptr, 0);
  }
}

std::string SessionRun::WriteScript(const std::string& name, const std::string& body) const {
  const fs::path file = dir_ / name;
  std::ofstream(file) << body;
  fs::permissions(file, fs::perms::owner_all);
  return DosPath(file);
}

// The rename makes sm.txt appear complete, so Start cannot read half a line. The paths stand in
// single quotes and must not contain one.
std::string SessionRun::WriteShellScript(const std::string& name, const std::string& body) const {
  const std::string prelude =
      "DIR='" + dir_.string() + "'\nCLIENT='" + BuiltProgramPath("xsmp_client").string() +
      "'\nREADY=\"$DIR/ready\"\nexport QT_QPA_PLATFORM=xcb\n" +
      "echo \"$SESSION_MANAGER\" > \"$DIR/sm.tmp\" && mv \"$DIR/sm.tmp\" \"$DIR/sm.txt\"\n";
  return WriteScript(name, prelude + body);
}

void SessionRun::Start() {
  Launch();
  if (!WaitForFile("sm.txt")) throw std::runtime_error("the session's shell did not start: " + Errors());
  sessionManager_ = ReadAll(dir_ / "sm.txt");
  if (!sessionManager_.empty() && sessionManager_.back() == '\n') sessionManager_.pop_back();
}

// With a launcher, session_ is the launcher's pid; it becomes the session's if the launcher
// replaces itself by execv, as with_private_log does.
void SessionRun::Launch() {
  std::vector<std::string> words = launcher_;
  for (std::string word :
       {BuiltProgramPath("kavelto-session").string(), "--grace-ms=" + std::to_string(gracePeriod_.count()),
        "--save-timeout-ms=" + std::to_string(saveTimeout_.count())})
    words.push_back(std::move(word));
  session_ = Spawn(words, -1, dir_ / "session.err");
}

// On time-out it returns the clients found so far, so the caller has to check the number.
std::vector<pid_t> SessionRun::WaitForClients(std::size_t count) const {
  const auto deadline = Clock::now() + 15s;
  std::vector<pid_t> clients;
  do {
    clients.clear();
    for (const auto& entry : fs::directory_iterator(dir_ / "ready"))
      if (AllDigits(entry.path().filename().string()))
        clients.push_back(std::atoi(entry.path().filename().c_str()));
    if (clients.size() >= count) break;
    std::this_thread::sleep_for(10ms);
  } while (Clock::now() < deadline);
  return clients;
}

bool SessionRun::WaitForFile(const std::string& name, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  while (!fs::exists(dir_ / name)) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

ProbeResult SessionRun::RunInSession(const std::string& program,
                                     const std::vector<std::string>& arguments) const {
  return RunWithSessionManager(sessionManager_, program, arguments, dir_ / "probe.err");
}

// A status already set is returned at once, as a collected pid must not be waited for again. An
// exit with 4 gives 4, an end by SIGKILL (9) gives 137. A timeout of 0 still polls once, which
// Running needs.
std::optional<int> WaitForExitStatus(pid_t process, std::optional<int>& status,
                                     std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!status) {
    int raw = 0;
    if (waitpid(process, &raw, WNOHANG) == process) {
      status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      break;
    }
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(5ms);
  }
  return status;
}

// marker must not be empty, or it would match every process.
void KillMarked(const std::string& marker) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    if (ReadFileBytes(entry.path() / "environ").value_or("").find(marker) == std::string::npos) continue;
    const pid_t process = std::atoi(entry.path().filename().c_str());
    // Entries such as /proc/self give 0 from atoi; the test's own process may carry the marker
    // too.
    if (process <= 0 || process == getpid()) continue;
    kill(process, SIGKILL);
    // A killed manager leaves its ICE socket, named after its pid, for a later
    // process of that pid (perhaps another user's, who cannot replace it).
    std::error_code ignored;
    const auto socket = std::filesystem::path("/tmp/.ICE-unix") / entry.path().filename();
    if (std::filesystem::is_socket(socket, ignored)) std::filesystem::remove(socket, ignored);
  }
}

std::optional<int> SessionRun::WaitForEnd(std::chrono::milliseconds timeout) {
  return WaitForExitStatus(session_, status_, timeout);
}

bool SessionRun::Running() { return session_ > 0 && !WaitForEnd(0ms); }

std::string SessionRun::Errors() const { return ReadAll(dir_ / "session.err"); }

}  // namespace kavelto::testing
