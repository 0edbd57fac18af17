/*
 * Starts an Xvfb server and, unless told not to, openbox as child processes, and keeps DISPLAY
 * pointing at that server while the object lives. The order matters: the server reports its
 * display number through a pipe, DISPLAY is set from it, and only then is the window manager
 * spawned, because it finds the server through the inherited environment. StopAll undoes all of
 * this for the destructor and for a constructor that fails halfway. DISPLAY belongs to the whole
 * process, so two desktops alive at once would overwrite each other's value.
 */
#include "tests/support/xvfb_desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace kavelto::testing {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(15);

// Takes the words by value because posix_spawnp wants writable char pointers; they point into
// argv, which lives until the call returns.
pid_t Spawn(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (auto& word : argv) args.push_back(word.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

// A pid of -1 marks a child that was never started. It must not reach kill, where -1 means every
// process the user may signal and 0 the caller's own group. The wait reaps the child and blocks
// until it has ended.
void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// Xvfb writes its display number to the descriptor it is given once it accepts
// connections.
std::optional<std::string> ReadDisplayNumber(int fd) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    // Short waits of 100 ms let the loop look at the deadline even when nothing arrives.
    if (poll(&ready, 1, 100) <= 0) continue;
    char buffer[16];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    // End of file comes when the server has exited without a full line, so a failed start is
    // noticed before the 15 seconds are over.
    if (got <= 0) break;
    number.append(buffer, got);
    // The number may arrive in pieces and counts only once its newline is there: "9" and then
    // "9\n" give "99".
    if (number.find('\n') != std::string::npos) return number.substr(0, number.find('\n'));
  }
  return std::nullopt;
}

// openbox runs its --startup command once it manages windows; before that, a
// window mapped early may be left unmanaged.
pid_t StartWindowManager() {
  std::string marker = (std::filesystem::temp_directory_path() / "kavelto-openbox-XXXXXX").string();
  const int fd = mkstemp(marker.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  // Only the unique name is wanted: the file has to be gone so that its return shows that openbox
  // ran the touch command.
  std::filesystem::remove(marker);
  const pid_t windowManager = Spawn({"openbox", "--sm-disable", "--startup", "touch " + marker});
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (!std::filesystem::exists(marker)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      Stop(windowManager);
      throw std::runtime_error("openbox did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::filesystem::remove(marker);
  return windowManager;
}

}  // namespace

bool XvfbDesktop::Available() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= folders.size();) {
    // The last folder has no colon after it, so npos is cut to the length: "/a:/b" gives 0 to 2,
    // then 3 to 5, and start 6 ends the loop.
    const auto end = std::min(folders.find(':', start), folders.size());
    if (access((folders.substr(start, end - start) + "/Xvfb").c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

XvfbDesktop::XvfbDesktop(WindowManager windowManager) {
  if (const char* old = std::getenv("DISPLAY")) {
    previousDisplay_ = old;
    hadDisplay_ = true;
  }
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  // Only the read end is closed on exec; the server must inherit the write end, whose number it
  // gets as an argument.
  fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
  server_ = Spawn(
      {"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"});
  // While this process held the write end too, the server's exit would not show as end of file.
  close(pipeFds[1]);
  const auto number = ReadDisplayNumber(pipeFds[0]);
  close(pipeFds[0]);
  if (!number) {
    StopAll();
    throw std::runtime_error("Xvfb did not start");
  }
  setenv("DISPLAY", (":" + *number).c_str(), 1);
  if (windowManager == WindowManager::None) return;
  try {
    windowManager_ = StartWindowManager();
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the server has to be
    // stopped here.
    StopAll();
    throw;
  }
}

XvfbDesktop::~XvfbDesktop() { StopAll(); }

void XvfbDesktop::StopAll() {
  // The window manager goes first, while the server it is connected to still runs.
  Stop(windowManager_);
  Stop(server_);
  if (hadDisplay_)
    setenv("DISPLAY", previousDisplay_.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

}  // namespace kavelto::testing
