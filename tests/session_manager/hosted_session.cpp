#include "tests/session_manager/hosted_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/recorder_log.h"

extern char** environ;

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::optional<std::string> OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= folders.size();) {
    const auto end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string DosPath(const fs::path& host) {
  std::string path = "c:" + host.string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

pid_t Spawn(const std::vector<std::string>& words, const fs::path& output, bool ownSession) {
  std::vector<char*> argv;
  for (const auto& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (ownSession) posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + words[0]);
  return pid;
}

std::multimap<pid_t, pid_t> ChildrenByParent() {
  std::multimap<pid_t, pid_t> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const pid_t process = std::atoi(entry.path().filename().c_str());
    if (process <= 0) continue;
    const std::string stat = ReadAll(entry.path() / "stat");
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 4 >= stat.size()) continue;
    children.emplace(std::atoi(stat.c_str() + nameEnd + 4), process);
  }
  return children;
}

std::string CommandName(pid_t process) {
  std::string name = ReadAll("/proc/" + std::to_string(process) + "/comm");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

// x-session-manager when Debian's alternative for it is the desktop's start
// program, as on a default installation of that desktop; that program
// otherwise.
std::string SessionProgram(const TestDesktop& desktop) {
  const auto alternative = OnPath("x-session-manager");
  const auto start = OnPath(desktop.start);
  std::error_code error;
  if (alternative && start && fs::equivalent(*alternative, *start, error)) return "x-session-manager";
  return desktop.start;
}

}  // namespace

const TestDesktop& Xfce() {
  static const TestDesktop xfce{"Xfce",
                                "startxfce4",
                                "XFCE",
                                "xfce",
                                {"xfce4-session", "xfwm4", "xfce4-panel"},
                                "xfce4-panel",
                                {"/usr/bin/xfce4-session-logout", "--logout", "--fast"},
                                {},
                                "",
                                "",
                                true};
  return xfce;
}

// LXQt starts the window manager its settings name, else asks which one; its
// panel is one of the desktop-wide autostart entries.
const TestDesktop& Lxqt() {
  static const TestDesktop lxqt{"LXQt",
                                "startlxqt",
                                "LXQt",
                                "lxqt",
                                {"lxqt-session", "openbox", "lxqt-panel"},
                                "lxqt-panel",
                                {"/usr/bin/lxqt-leave", "--logout"},
                                {"lxqt-panel.desktop"},
                                "lxqt/session.conf",
                                "[General]\nwindow_manager=openbox\nleave_confirmation=false\n",
                                false};
  return lxqt;
}

bool HostedSession::Available(const TestDesktop& desktop) {
  if (!XvfbDesktop::Available() || !OnPath("dbus-daemon") || !OnPath(desktop.start)) return false;
  return std::all_of(desktop.programs.begin(), desktop.programs.end(),
                     [](const std::string& program) { return OnPath(program).has_value(); });
}

HostedSession::HostedSession(const TestDesktop& desktop) : desktop_(desktop), dir_(windows_.host()) {
  const fs::path autostart = dir_ / "config" / "autostart";
  fs::create_directories(autostart);
  fs::create_directories(dir_ / "ready");
  fs::create_directories(dir_ / "home");
  // The session's own programs and the desktop's parts only: the other
  // desktop-wide autostart entries are hidden from it.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/etc/xdg/autostart", error)) {
    const auto& own = desktop_.ownAutostart;
    if (std::find(own.begin(), own.end(), entry.path().filename()) == own.end())
      std::ofstream(autostart / entry.path().filename()) << "[Desktop Entry]\nHidden=true\n";
  }
  if (!desktop_.settings.empty()) {
    fs::create_directories((dir_ / "config" / desktop_.settings).parent_path());
    std::ofstream(dir_ / "config" / desktop_.settings) << desktop_.settingsText;
  }
  std::ofstream(dir_ / "report.sh") << "env > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n";
  std::ofstream(autostart / "desktop-only.desktop")
      << "[Desktop Entry]\nType=Application\nName=Desktop only\nOnlyShowIn=" << desktop_.desktopName
      << ";\nExec=/bin/sh " << (dir_ / "report.sh").string() << " " << (dir_ / "desktop-only.env").string()
      << "\n";
  // A program that no session manager knows, which outlives the desktop's end.
  std::ofstream(autostart / "lingering.desktop")
      << "[Desktop Entry]\nType=Application\nName=Lingering\nExec=sleep 600\n";
  std::ofstream(autostart / "kavelto.desktop")
      << "[Desktop Entry]\nType=Application\nName=Kavelto\nExec=" << BuiltProgramPath("kavelto").string()
      << "\n";
  std::ofstream(dir_ / "list.bat") << "touch '" << (dir_ / "list.ran").string() << "'\n";
  std::ofstream(windows_.file("default.stp"))
      << "[ProgramDescription]\r\nFile0=Marker\r\n[ProgramPath]\r\nFile0=" << DosPath(dir_ / "list.bat")
      << "\r\n[ProgramActive]\r\nFile0=On\r\n[ProgramStart]\r\nFile0=Max\r\n[Working "
         "Directory]\r\nFile0=\r\n";
  std::ofstream(windows_.file("system.ini")) << "[boot]\r\nshell=progman.exe\r\n";
  std::ofstream(windows_.file("hostprog.ini"))
      << "[Programs]\r\nprogman.exe=" << SessionProgram(desktop_) << "\r\n";

  const std::string d = dir_.string();
  for (const auto& [name, value] : std::map<std::string, std::string>{{"KAVELTO_HOSTED_TEST", d},
                                                                      {"HOME", d + "/home"},
                                                                      {"XDG_CONFIG_HOME", d + "/config"},
                                                                      {"XDG_CACHE_HOME", d + "/cache"},
                                                                      {"XDG_DATA_HOME", d + "/data"},
                                                                      {"ICEAUTHORITY", d + "/iceauthority"},
                                                                      {"QT_QPA_PLATFORM", "xcb"}})
    setenv(name.c_str(), value.c_str(), 1);
  unsetenv("SESSION_MANAGER");
  unsetenv("KAVELTO_SESSION_MANAGER");
  bus_ = Spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, dir_ / "bus", true);
  const auto deadline = Clock::now() + 10s;
  std::string address;
  while ((address = ReadAll(dir_ / "bus")).find('\n') == std::string::npos) {
    if (Clock::now() >= deadline) throw std::runtime_error("dbus-daemon did not start");
    std::this_thread::sleep_for(10ms);
  }
  address.resize(address.find('\n'));
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

HostedSession::~HostedSession() {
  if (Running()) {
    kill(session_, SIGTERM);
    if (!WaitForEnd(10s)) kill(session_, SIGKILL);
  }
  if (!status_ && session_ > 0) waitpid(session_, nullptr, 0);
  KillMarked("KAVELTO_HOSTED_TEST=" + dir_.string());
  if (bus_ > 0) waitpid(bus_, nullptr, 0);
  for (const char* name : {"KAVELTO_HOSTED_TEST", "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                           "XDG_DATA_HOME", "ICEAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"})
    unsetenv(name);
}

void HostedSession::Start() {
  session_ =
      Spawn({BuiltProgramPath("kavelto-session").string(), "--grace-ms=3000"}, dir_ / "session.err", true);
}

void HostedSession::StartDesktopAlone() {
  setenv("XDG_CURRENT_DESKTOP", desktop_.desktopName.c_str(), 1);
  setenv("XDG_SESSION_DESKTOP", desktop_.sessionName.c_str(), 1);
  setenv("DESKTOP_SESSION", desktop_.sessionName.c_str(), 1);
  session_ = Spawn({desktop_.start}, dir_ / "session.err", true);
  for (const char* name : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION"}) unsetenv(name);
}

std::vector<pid_t> HostedSession::Programs() const {
  const auto children = ChildrenByParent();
  std::vector<pid_t> found;
  std::vector<pid_t> toVisit{session_};
  while (!toVisit.empty()) {
    const auto [first, last] = children.equal_range(toVisit.back());
    toVisit.pop_back();
    for (auto it = first; it != last; ++it) {
      found.push_back(it->second);
      toVisit.push_back(it->second);
    }
  }
  return found;
}

pid_t HostedSession::WaitForProgram(const std::string& name, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  do {
    for (const pid_t program : Programs())
      if (CommandName(program) == name && ProcessRuns(program)) return program;
    std::this_thread::sleep_for(20ms);
  } while (Clock::now() < deadline);
  return -1;
}

bool HostedSession::WaitForFile(const std::string& name, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  while (!fs::exists(dir_ / name)) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

std::optional<std::string> HostedSession::AutostartVariable(const std::string& name) const {
  std::istringstream lines(ReadAll(dir_ / "desktop-only.env"));
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(name + "=")) return line.substr(name.size() + 1);
  return std::nullopt;
}

pid_t HostedSession::StartClient(Client kind) {
  std::vector<std::string> words{BuiltProgramPath("xsmp_client").string(), (dir_ / "ready").string()};
  if (kind == Client::Refusing) words.push_back("--refuse");
  if (kind == Client::Hanging) words.push_back("--hang");
  const pid_t client = StartWithSessionManager(AutostartVariable("SESSION_MANAGER").value_or(""), words, -1,
                                               dir_ / "client.err");
  if (!WaitForFile("ready/" + std::to_string(client), 15s))
    throw std::runtime_error("the client did not register");
  // Xfce's manager asks a new client to save at once, and leaves it out of a
  // shutdown that starts before it has answered.
  if (!WaitForFile("ready/" + std::to_string(client) + ".saved", 15s))
    throw std::runtime_error("the client did not answer its first request to save");
  return client;
}

ProbeResult HostedSession::RunInSession(const std::string& program,
                                        const std::vector<std::string>& arguments) const {
  setenv("KAVELTO_SESSION_MANAGER", AutostartVariable("KAVELTO_SESSION_MANAGER").value_or("").c_str(), 1);
  ProbeResult result = RunWithSessionManager(AutostartVariable("SESSION_MANAGER").value_or(""), program,
                                             arguments, dir_ / "probe.err");
  unsetenv("KAVELTO_SESSION_MANAGER");
  return result;
}

pid_t HostedSession::StartProbe(const std::vector<std::string>& arguments) const {
  std::vector<std::string> words{BuiltProgramPath("leave_windows_probe").string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  setenv("KAVELTO_SESSION_MANAGER", AutostartVariable("KAVELTO_SESSION_MANAGER").value_or("").c_str(), 1);
  const pid_t probe = StartWithSessionManager(AutostartVariable("SESSION_MANAGER").value_or(""), words, -1,
                                              dir_ / "probe.err");
  unsetenv("KAVELTO_SESSION_MANAGER");
  return probe;
}

int HostedSession::LogOut() const {
  const pid_t logout = StartWithSessionManager("", desktop_.logOut, -1, dir_ / "logout.err");
  int status = -1;
  waitpid(logout, &status, 0);
  return status;
}

void HostedSession::Stop() const { kill(session_, SIGTERM); }

std::optional<int> HostedSession::WaitForEnd(std::chrono::milliseconds timeout) {
  return WaitForExitStatus(session_, status_, timeout);
}

bool HostedSession::Running() { return session_ > 0 && !WaitForEnd(0ms); }

std::string HostedSession::Errors() const { return ReadAll(dir_ / "session.err"); }

}  // namespace kavelto::testing
