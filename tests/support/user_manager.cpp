/*
 * Sets up a systemd user manager running as nobody, with a journald beside it, for one test. The
 * steps build on each other: private mounts, then cgroups, then the journal, then the manager. The
 * first two also change the calling process, which moves to another mount namespace and finally
 * into a cgroup next to the manager's. Steps fail through gtest's fatal failures instead of
 * exceptions, so the object still exists after a failed setup and its destructor takes down what
 * was made. Once it is up, UseAsClient points the environment at the manager's bus and JournalOf
 * reads what a unit logged.
 */
#include "tests/support/user_manager.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <linux/magic.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace kavelto::testing {
namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr const char* kManagerProgram = "/lib/systemd/systemd";
constexpr const char* kJournalProgram = "/lib/systemd/systemd-journald";
// Limits each wait for a program to get ready, and also a whole JournalOf call.
constexpr auto kReadyWait = std::chrono::minutes(1);

// The file system type decides, because in a mixed layout the folder exists too but is not itself
// a cgroup2 mount.
bool IsCgroup2(const fs::path& folder) {
  struct statfs info {};
  return statfs(folder.c_str(), &info) == 0 && info.f_type == CGROUP2_SUPER_MAGIC;
}

// The hierarchies a manager uses, with this process's cgroup in each: the
// unified one, and in a mixed layout systemd's own beside it.
std::map<fs::path, fs::path> Hierarchies() {
  std::map<fs::path, fs::path> found;
  std::ifstream own("/proc/self/cgroup");
  for (std::string line; std::getline(own, line);) {
    // The path follows the last colon: "1:name=systemd:/user.slice" gives "/user.slice".
    const auto path = line.substr(line.rfind(':') + 1);
    if (line.starts_with("0::")) {
      const fs::path root = IsCgroup2("/sys/fs/cgroup") ? "/sys/fs/cgroup" : "/sys/fs/cgroup/unified";
      if (IsCgroup2(root)) found[root] = path;
    } else if (line.find(":name=systemd:") != std::string::npos &&
               fs::is_directory("/sys/fs/cgroup/systemd")) {
      found["/sys/fs/cgroup/systemd"] = path;
    }
  }
  return found;
}

std::string SystemError(const char* call) { return std::string(call) + ": " + std::strerror(errno); }

// Writing a process id to cgroup.procs moves that process. The temporary stream is flushed and
// closed at the end of the statement, so the move has been asked for before the next one runs.
void Join(const fs::path& cgroup) { std::ofstream(cgroup / "cgroup.procs") << getpid() << "\n"; }

void Own(const fs::path& path) { static_cast<void>(lchown(path.c_str(), kNobody, kNogroup)); }

// A datagram socket where a systemd program says READY=1 once it is ready.
int NotifySocket(const fs::path& path) {
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  // Sending to the socket takes write permission on it, and the manager sends as nobody.
  chmod(path.c_str(), 0777);
  return fd;
}

bool WaitForReady(int fd) {
  const auto until = std::chrono::steady_clock::now() + kReadyWait;
  for (;;) {
    // The time left is worked out anew each round, so other messages do not extend the wait.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    char message[4096];
    const ssize_t got = recv(fd, message, sizeof message - 1, 0);
    if (got <= 0) continue;
    message[got] = '\0';
    if (std::strstr(message, "READY=1")) return true;
  }
}

// What Start needs to run one program. The environment is complete as given: nothing of the test's
// own is added.
struct Launch {
  std::vector<std::string> argv;
  std::vector<std::string> environment;
  fs::path log;
  std::vector<fs::path> cgroups;  // joined first
  bool asNobody = false;
};

// Returns the child's id, or -1 when the fork fails, which End ignores. In the child, exit code
// 126 means it could not become nobody and 127 that the program could not be run.
pid_t Start(const Launch& launch) {
  std::vector<char*> argv, environment;
  for (const auto& word : launch.argv) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  for (const auto& entry : launch.environment) environment.push_back(const_cast<char*>(entry.c_str()));
  environment.push_back(nullptr);
  const pid_t child = fork();
  if (child != 0) return child;
  // Done while the child is still root and before the program runs, so whatever the program forks
  // starts out in these cgroups too.
  for (const auto& cgroup : launch.cgroups) Join(cgroup);
  const int log = open(launch.log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  const int none = open("/dev/null", O_RDONLY);
  dup2(none, STDIN_FILENO);
  dup2(log, STDOUT_FILENO);
  dup2(log, STDERR_FILENO);
  // The user id goes last, since without root the groups can no longer be changed.
  if (launch.asNobody && (setgroups(0, nullptr) != 0 || setresgid(kNogroup, kNogroup, kNogroup) != 0 ||
                          setresuid(kNobody, kNobody, kNobody) != 0))
    _exit(126);
  execve(argv[0], argv.data(), environment.data());
  _exit(127);
}

// Ends a program of the fixture: asked first, killed when it has not ended
// after a while.
void End(pid_t process) {
  if (process <= 0) return;
  // A pidfd becomes readable when its process ends, which gives the wait a time limit that waitpid
  // lacks. The id cannot pass to another process meanwhile, as the child is not reaped until the
  // end.
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
  kill(process, SIGTERM);
  pollfd ended{pidfd, POLLIN, 0};
  // Waits up to 30 seconds; without a pidfd there is nothing to wait on, and the kill follows at
  // once.
  if (pidfd < 0 || poll(&ended, 1, 30'000) != 1) kill(process, SIGKILL);
  if (pidfd >= 0) close(pidfd);
  waitpid(process, nullptr, 0);
}

// Kills what is left in the tree, then removes it, the deepest folders first.
void RemoveCgroupTree(const fs::path& base) {
  std::error_code error;
  std::vector<fs::path> folders{base};
  for (fs::recursive_directory_iterator it(base, error), end; !error && it != end; it.increment(error))
    if (it->is_directory()) folders.push_back(it->path());
  for (const auto& folder : folders) {
    std::ifstream procs(folder / "cgroup.procs");
    for (pid_t pid; procs >> pid;) kill(pid, SIGKILL);
  }
  // A folder's path is longer than its parent's, so sorting by length puts "x.slice/client.scope"
  // before "x.slice".
  std::sort(folders.begin(), folders.end(),
            [](const fs::path& a, const fs::path& b) { return a.string().size() > b.string().size(); });
  // A cgroup whose last process was just killed may stay busy a moment.
  for (const auto& folder : folders) {
    // Plain rmdir is enough, as a cgroup's control files go with it. 250 retries 20 ms apart allow
    // about 5 seconds.
    for (int tries = 0; rmdir(folder.c_str()) != 0 && errno == EBUSY && tries < 250; ++tries) usleep(20'000);
  }
}

}  // namespace

// Gives the first reason found, or an empty string when every check passes.
std::string UserManager::WhyUnavailable() {
  if (geteuid() != 0) return "a user manager of the test's own needs root to set it up";
  for (const char* program : {kManagerProgram, kJournalProgram, "/usr/bin/gdbus", "/usr/bin/journalctl",
                              "/usr/bin/systemd-cat", "/usr/bin/dbus-daemon"})
    if (access(program, X_OK) != 0) return std::string(program) + " is not installed";
  if (!fs::exists("/usr/lib/systemd/user/dbus.socket")) return "dbus-user-session is not installed";
  if (Hierarchies().empty()) return "no cgroup hierarchy that a user manager can use";
  return {};
}

UserManager::UserManager(const fs::path& folder) : folder_(folder), runtime_(folder / "run") { StartAll(); }

// An ASSERT only returns from the function it stands in, so each step is wrapped to end this one
// as well. It also needs a function returning void, which a constructor is not.
void UserManager::StartAll() {
  ASSERT_NO_FATAL_FAILURE(EnterOwnNamespace());
  ASSERT_NO_FATAL_FAILURE(MakeCgroups());
  ASSERT_NO_FATAL_FAILURE(StartJournal());
  ASSERT_NO_FATAL_FAILURE(StartManager());
}

void UserManager::EnterOwnNamespace() {
  ASSERT_EQ(unshare(CLONE_NEWNS), 0) << SystemError("unshare");
  // Mounts in a new namespace can still propagate to the host where they are shared; making all of
  // them private keeps the ones below inside.
  ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << SystemError("mount");
  for (const char* folder : {"/run/systemd", "/run/log", "/var/log/journal"}) {
    fs::create_directories(folder);
    ASSERT_EQ(mount("tmpfs", folder, "tmpfs", 0, "mode=0755"), 0) << folder << ": " << SystemError("mount");
  }
  // Must follow the mounts, or the fresh tmpfs would hide the folder.
  fs::create_directories("/run/systemd/system");  // "booted with systemd"
}

// In each hierarchy a slice of the test's own, nobody's, with the manager's
// cgroup named as logind names it and a sibling for this process.
void UserManager::MakeCgroups() {
  for (const auto& [root, own] : Hierarchies()) {
    // The process id keeps test programs running side by side apart: process 4321 gets
    // "kavelto-test-4321.slice".
    const fs::path base = root / ("kavelto-test-" + std::to_string(getpid()) + ".slice");
    std::error_code error;
    fs::create_directories(base / "user@65534.service", error);
    fs::create_directories(base / "client.scope", error);
    ASSERT_FALSE(error) << base << ": " << error.message();
    cgroupBases_.push_back(base);
    // Joining an absolute path would replace root, so the leading slash is taken off: "/a/b"
    // becomes root/a/b.
    originalCgroups_.push_back(root / fs::path(own).relative_path());
    // The base goes to nobody as well as what is below it: in the unified hierarchy, moving a
    // process between two cgroups also needs write access to cgroup.procs of their common
    // ancestor.
    Own(base);
    for (const auto& entry : fs::recursive_directory_iterator(base)) Own(entry.path());
  }
}

void UserManager::StartJournal() {
  // Bound before the program starts, so its message finds a listener however early it comes.
  const int notify = NotifySocket(folder_ / "journal-notify");
  ASSERT_GE(notify, 0) << SystemError("notify socket");
  journal_ = Start({{kJournalProgram},
                    {"NOTIFY_SOCKET=" + (folder_ / "journal-notify").string()},
                    folder_ / "journal.log",
                    {},
                    false});
  const bool ready = WaitForReady(notify);
  close(notify);
  ASSERT_TRUE(ready) << "journald did not get ready";
  // nobody's messages go to the system journal, which nobody may read by rights.
  std::error_code error;
  fs::permissions("/run/log/journal", fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add,
                  error);
  for (const auto& entry : fs::recursive_directory_iterator("/run/log/journal", error))
    fs::permissions(entry.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add,
                    error);
}

void UserManager::StartManager() {
  fs::create_directories(runtime_);
  fs::permissions(runtime_, fs::perms::owner_all);
  // The folder is the manager's HOME, so nobody must be able to write there.
  Own(folder_);
  Own(runtime_);
  const int notify = NotifySocket(folder_ / "manager-notify");
  ASSERT_GE(notify, 0) << SystemError("notify socket");
  std::vector<fs::path> managerCgroups;
  for (const auto& base : cgroupBases_) managerCgroups.push_back(base / "user@65534.service");
  manager_ = Start({{kManagerProgram, "--user"},
                    {"HOME=" + folder_.string(), "XDG_RUNTIME_DIR=" + runtime_.string(), "PATH=/usr/bin:/bin",
                     "NOTIFY_SOCKET=" + (folder_ / "manager-notify").string()},
                    folder_ / "manager.log",
                    managerCgroups,
                    true});
  const bool ready = WaitForReady(notify);
  close(notify);
  ASSERT_TRUE(ready) << "the user manager did not get ready; see " << folder_ / "manager.log";
  // Joins the sibling, not the manager's own cgroup; the destructor moves the process back.
  for (const auto& base : cgroupBases_) Join(base / "client.scope");
}

UserManager::~UserManager() {
  // The manager ends before the journal, which can thus still take its last messages.
  End(manager_);
  End(journal_);
  // This process has to leave first: RemoveCgroupTree kills every process it finds listed in the
  // tree.
  for (const auto& cgroup : originalCgroups_) Join(cgroup);
  for (const auto& base : cgroupBases_) RemoveCgroupTree(base);
}

// The environment stays changed after the call, for this process and those it starts later. True
// only when gdbus exits with 0, that is, when the manager's name appeared on the bus within 60
// seconds.
bool UserManager::UseAsClient() const {
  setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (runtime_ / "bus").string()).c_str(), 1);
  const pid_t wait = fork();
  if (wait == 0) {
    execl("/usr/bin/gdbus", "gdbus", "wait", "--session", "--timeout", "60", "org.freedesktop.systemd1",
          nullptr);
    _exit(127);
  }
  int status = -1;
  return wait > 0 && waitpid(wait, &status, 0) == wait && status == 0;
}

// May return more than count lines, as one read can bring several, or fewer when the time runs out
// or journalctl ends.
std::vector<std::string> UserManager::JournalOf(const std::string& unit, std::size_t count) const {
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) return {};
  const pid_t reader = fork();
  if (reader == 0) {
    dup2(output[1], STDOUT_FILENO);
    execl("/usr/bin/journalctl", "journalctl", "--directory=/run/log/journal", "--no-pager", "--follow",
          "--output=cat", ("_SYSTEMD_USER_UNIT=" + unit).c_str(), nullptr);
    _exit(127);
  }
  // With this copy of the write end open, read would not see the end of the output if journalctl
  // quit.
  close(output[1]);
  std::vector<std::string> lines;
  std::string pending;
  const auto until = std::chrono::steady_clock::now() + kReadyWait;
  while (lines.size() < count) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd readable{output[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t got = read(output[0], buffer, sizeof buffer);
    if (got <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(got));
    // A read may stop in the middle of a line: "ab\ncd" adds "ab" and keeps "cd" until its newline
    // arrives.
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      lines.push_back(pending.substr(0, end));
      pending.erase(0, end + 1);
    }
  }
  close(output[0]);
  // With --follow journalctl does not end by itself.
  kill(reader, SIGTERM);
  waitpid(reader, nullptr, 0);
  return lines;
}

}  // namespace kavelto::testing
