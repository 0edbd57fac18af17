#include "tests/session_manager/foreign_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "tests/support/recorder_log.h"

extern char** environ;

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= folders.size();) {
    // The last folder has no colon after it; min turns npos into the length. For /usr/bin:/bin the
    // pieces are 0 to 8 and 9 to 13, then start is 14 and the loop ends.
    const auto end = std::min(folders.find(':', start), folders.size());
    if (access((folders.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool WaitFor(const fs::path& file, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!fs::exists(file)) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

std::string ReadLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The session's own programs only: the desktop-wide autostart entries are
// hidden from it.
void HideSystemAutostart(const fs::path& autostart) {
  // With an error code, a missing folder gives an empty loop instead of an exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/etc/xdg/autostart", error))
    std::ofstream(autostart / entry.path().filename()) << "[Desktop Entry]\nHidden=true\n";
}

}  // namespace

bool ForeignSession::Available() {
  return XvfbDesktop::Available() && OnPath("xfce4-session") && OnPath("dbus-daemon");
}

ForeignSession::ForeignSession() : dir_(windows_.host()) {
  const fs::path autostart = dir_ / "config" / "autostart";
  fs::create_directories(autostart);
  fs::create_directories(dir_ / "ready");
  HideSystemAutostart(autostart);
  // The report goes to sm.tmp and is then renamed, so sm.txt is never half written when WaitFor
  // sees it.
  std::ofstream(dir_ / "report.sh") << "echo \"$SESSION_MANAGER\" > \"" << (dir_ / "sm.tmp").string()
                                    << "\" && mv \"" << (dir_ / "sm.tmp").string() << "\" \""
                                    << (dir_ / "sm.txt").string() << "\"\n";
  std::ofstream(autostart / "kavelto-report.desktop")
      << "[Desktop Entry]\nType=Application\nName=Report\nExec=/bin/sh " << (dir_ / "report.sh").string()
      << "\n";
  const std::string d = dir_.string();
  // The marker is exported first so that the bus daemon and everything after it inherit it. The
  // daemon writes its address to descriptor 3, the file bus, and the loop waits until that is not
  // empty. exec lets xfce4-session keep the shell's process id, which is the one in session_.
  std::ofstream(dir_ / "start.sh") << "export KAVELTO_FOREIGN_TEST='" << d << "' HOME='" << d
                                   << "/home' XDG_CONFIG_HOME='" << d << "/config' XDG_CACHE_HOME='" << d
                                   << "/cache' XDG_DATA_HOME='" << d << "/data'\n"
                                   << "dbus-daemon --session --nofork --print-address=3 3>\"" << d
                                   << "/bus\" &\n"
                                   << "while [ ! -s \"" << d << "/bus\" ]; do sleep 0.02; done\n"
                                   << "export DBUS_SESSION_BUS_ADDRESS=\"$(cat \"" << d << "/bus\")\"\n"
                                   << "exec xfce4-session\n";
  // Set in the test process itself, because the clients and probes started from here must find the
  // same authority file as the session.
  setenv("ICEAUTHORITY", (dir_ / "iceauthority").c_str(), 1);
  unsetenv("SESSION_MANAGER");

  const std::string script = (dir_ / "start.sh").string();
  const std::string errors = (dir_ / "session.err").string();
  char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>(script.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0600);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  const int error = posix_spawn(&session_, argv[0], &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start xfce4-session");
  if (!WaitFor(dir_ / "sm.txt", 20s)) throw std::runtime_error("xfce4-session ran no autostart entry");
  sessionManager_ = ReadLine(dir_ / "sm.txt");
}

ForeignSession::~ForeignSession() {
  // Killing comes first: waitpid without WNOHANG would otherwise block for as long as the session
  // lives.
  KillMarked("KAVELTO_FOREIGN_TEST=" + dir_.string());
  if (!status_) waitpid(session_, nullptr, 0);
  unsetenv("ICEAUTHORITY");
}

pid_t ForeignSession::StartClient(bool refusing) {
  std::vector<std::string> words{BuiltProgramPath("xsmp_client").string(), (dir_ / "ready").string()};
  if (refusing) words.push_back("--refuse");
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  setenv("KAVELTO_FOREIGN_TEST", dir_.c_str(), 1);
  const pid_t client = StartWithSessionManager(sessionManager_, words, -1, dir_ / "client.err");
  unsetenv("KAVELTO_FOREIGN_TEST");
  if (!WaitFor(dir_ / "ready" / std::to_string(client), 15s))
    throw std::runtime_error("the client did not register");
  // Xfce's manager asks a new client to save at once, and leaves it out of a
  // shutdown that starts before it has answered.
  if (!WaitFor(dir_ / "ready" / (std::to_string(client) + ".saved"), 15s))
    throw std::runtime_error("the client did not answer its first request to save");
  return client;
}

ProbeResult ForeignSession::RunInSession(const std::string& program,
                                         const std::vector<std::string>& arguments) const {
  return RunWithSessionManager(sessionManager_, program, arguments, dir_ / "probe.err");
}

ProbeResult ForeignSession::RunOnSessionBus(const std::string& program,
                                            const std::vector<std::string>& arguments) const {
  const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string previous = before ? before : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", ReadLine(dir_ / "bus").c_str(), 1);
  ProbeResult result = RunWithSessionManager("", program, arguments, dir_ / "probe.err");
  if (before)
    setenv("DBUS_SESSION_BUS_ADDRESS", previous.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  return result;
}

bool ForeignSession::EndsWithin(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // waitpid can report the end once only, so the status is kept and a later call answers from it.
  // Any kind of end counts, one by a signal too.
  while (!status_) {
    int status = 0;
    if (waitpid(session_, &status, WNOHANG) == session_) {
      status_ = status;
      break;
    }
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

}  // namespace kavelto::testing
