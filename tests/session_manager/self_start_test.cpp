// kavelto-session when Debian's x-session-manager is kavelto-session itself
// (the administrator made it the default session): a fresh host-program table
// does not name it as progman.exe, neither the shell nor progman.exe starts
// it, and a session started inside one ends at once. The sessions run as an
// unprivileged user under a process limit, so one that did start itself would
// stop at the limit instead of filling the machine.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "tests/session_manager/session_run.h"
#include "tests/support/recorder_log.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/unprivileged_run.h"

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The tasks (threads) of the user: the process limit counts every one.
long TasksOf(uid_t user) {
  long tasks = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    std::ifstream status(entry.path() / "status");
    bool ours = false;
    for (std::string line; std::getline(status, line);) {
      std::istringstream fields(line);
      std::string name;
      long value = -1;
      fields >> name >> value;
      if (name == "Uid:") ours = value == static_cast<long>(user);
      if (name == "Threads:" && ours) tasks += value;
    }
  }
  return tasks;
}

pid_t ParentOf(const fs::path& process) {
  std::ifstream stat(process / "stat");
  std::string line;
  std::getline(stat, line);
  const auto nameEnd = line.rfind(')');
  return nameEnd == std::string::npos ? -1 : std::atoi(line.c_str() + nameEnd + 4);
}

// The kavelto-session processes that run now: the session and those below it.
int SessionsFrom(pid_t session) {
  const fs::path program = fs::canonical(BuiltProgramPath("kavelto-session"));
  std::map<pid_t, pid_t> parents;
  std::set<pid_t> sessions;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const pid_t process = std::atoi(entry.path().filename().c_str());
    if (process <= 0) continue;
    parents[process] = ParentOf(entry.path());
    std::error_code unreadable;
    if (fs::read_symlink(entry.path() / "exe", unreadable) == program) sessions.insert(process);
  }
  int count = 0;
  for (const pid_t candidate : sessions) {
    pid_t process = candidate;
    while (process > 1 && process != session) process = parents.contains(process) ? parents[process] : -1;
    if (process == session) ++count;
  }
  return count;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives the session a PATH of one folder whose x-session-manager is a link to
// the alternative, itself a link to kavelto-session, as update-alternatives
// makes them.
void MakeKaveltoSessionTheDefault(const SessionRun& run) {
  fs::create_directories(run.Dir() / "bin");
  fs::create_directories(run.Dir() / "alternatives");
  fs::create_symlink(BuiltProgramPath("kavelto-session"), run.Dir() / "alternatives/x-session-manager");
  fs::create_symlink(run.Dir() / "alternatives/x-session-manager", run.Dir() / "bin/x-session-manager");
  setenv("PATH", (run.Dir() / "bin").c_str(), 1);
}

// Holds the user's process limit at most tasks for a scope.
class ProcessLimit {
 public:
  explicit ProcessLimit(long most) {
    getrlimit(RLIMIT_NPROC, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = std::min(static_cast<rlim_t>(most), previous_.rlim_max);
    set_ = setrlimit(RLIMIT_NPROC, &limit) == 0;
  }
  ~ProcessLimit() { setrlimit(RLIMIT_NPROC, &previous_); }
  ProcessLimit(const ProcessLimit&) = delete;
  ProcessLimit& operator=(const ProcessLimit&) = delete;
  bool Set() const { return set_; }

 private:
  rlimit previous_{};
  bool set_ = false;
};

class SelfStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbDesktop::Available()) GTEST_SKIP() << "Xvfb is not installed";
  }
};

TEST_F(SelfStartTest, TheSessionNeverStartsItself) {
  const std::string progmanScript = "PATH=/usr/bin:/bin\necho $$ > \"$0.pid\"\nexec sleep 60\n";
  const struct {
    const char* how;
    std::string shell;     // the line of system.ini; a script's name ends in .bat
    std::string hostprog;  // the progman.exe row of hostprog.ini; none: a fresh table
    std::string told;      // what the session says
    bool progmanStarts;    // the test's progman.bat starts instead
  } rows[] = {
      {"a fresh table", "progman.exe", "", "progman.exe", false},
      {"a table that names it as progman.exe", "progman.exe", "x-session-manager",
       "progman.exe cannot start either (it is kavelto-session itself).", false},
      {"the shell of system.ini", "x-session-manager", "progman.bat",
       "The shell \"x-session-manager\" of system.ini is kavelto-session itself; starting progman.exe.",
       true},
      {"a shell that starts it", "wrapper.bat", "progman.bat",
       "already runs this session; a second one does not start inside it.", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    TempWindowsDir unused;
    RunAsUnprivileged(unused.host(), [&] {
      // libICE cannot listen where a killed session of another user left its
      // socket under the same process id; another start has another id.
      constexpr auto kCannotListen = "cannot listen for session clients";
      for (int attempt = 1;; ++attempt) {
        SessionRun run("");
        const std::string wrapper = run.WriteScript("wrapper.bat", "exec x-session-manager\n");
        run.WriteScript("progman.bat", progmanScript);
        const std::string shell = row.shell == "wrapper.bat" ? wrapper : row.shell;
        std::ofstream(run.Windows().file("system.ini")) << "[boot]\r\nshell=" << shell << "\r\n";
        if (!row.hostprog.empty()) {
          const std::string command = row.hostprog == "progman.bat"
                                          ? "/bin/sh " + (run.Dir() / "progman.bat").string()
                                          : row.hostprog;
          std::ofstream(run.Windows().file("hostprog.ini"))
              << "[Programs]\r\nprogman.exe=" << command << "\r\n";
        }
        const std::string previousPath = std::getenv("PATH");
        MakeKaveltoSessionTheDefault(run);
        // Room for the session and for what other tests run as the same user.
        const ProcessLimit limit(TasksOf(getuid()) + 200);
        ASSERT_TRUE(limit.Set());

        run.Launch();
        const auto said = [&](const char* text) { return run.Errors().find(text) != std::string::npos; };
        const auto deadline = Clock::now() + 10s;
        while (!said(row.told.c_str()) && !said(kCannotListen) && Clock::now() < deadline)
          std::this_thread::sleep_for(10ms);
        setenv("PATH", previousPath.c_str(), 1);
        if (said(kCannotListen) && attempt < 3) continue;
        EXPECT_TRUE(said(row.told.c_str())) << run.Errors();
        // A session started inside says so and ends, but its message box, a
        // process of the same program, stays until closed: until that session
        // has ended there are three.
        const auto settled = Clock::now() + 10s;
        while (SessionsFrom(run.Process()) > 2 && Clock::now() < settled) std::this_thread::sleep_for(10ms);
        EXPECT_LE(SessionsFrom(run.Process()), 2) << run.Errors();
        if (row.progmanStarts) {
          EXPECT_TRUE(run.WaitForFile("progman.bat.pid")) << run.Errors();
        }
        if (row.hostprog.empty()) {
          const std::string table = ReadAll(run.Windows().file("hostprog.ini"));
          EXPECT_EQ(table.find("progman.exe=x-session-manager"), std::string::npos) << table;
        }
        break;
      }
    });
  }
}

}  // namespace
}  // namespace kavelto::testing
