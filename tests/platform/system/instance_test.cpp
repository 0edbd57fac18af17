#include "platform/system/instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fresh_platform_state.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/unprivileged_run.h"

namespace {

// A child process that takes the instance lock of the current Windows directory,
// reports whether it got it, and then waits until released or, given execArgs,
// replaces itself with that program, as a started program would; the program's
// standard output goes to the parent.
class LockHolder {
 public:
  explicit LockHolder(const char* const* execArgs = nullptr) {
    if (pipe(report_) != 0 || pipe(release_) != 0) std::abort();
    pid_ = fork();
    if (pid_ < 0) std::abort();
    if (pid_ == 0) RunChild(execArgs);
    close(report_[1]);
    close(release_[0]);
    char got = 0;
    acquired_ = read(report_[0], &got, 1) == 1 && got == 'y';
  }
  ~LockHolder() { Release(); }

  bool acquired() const { return acquired_; }

  // The first byte the started program writes; it can write only once the exec
  // is complete.
  char FirstOutput() {
    char byte = 0;
    return read(report_[0], &byte, 1) == 1 ? byte : 0;
  }

  void Release() {
    if (pid_ <= 0) return;
    close(release_[1]);
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    close(report_[0]);
    pid_ = -1;
  }

 private:
  [[noreturn]] void RunChild(const char* const* execArgs) {
    close(report_[0]);
    close(release_[1]);
    const char answer = platform::AcquireInstanceLock() ? 'y' : 'n';
    if (write(report_[1], &answer, 1) != 1) _exit(2);
    if (execArgs) {
      dup2(report_[1], STDOUT_FILENO);
      execv(execArgs[0], const_cast<char* const*>(execArgs));
      _exit(3);
    }
    char byte;
    while (read(release_[0], &byte, 1) > 0) {
    }
    _exit(0);
  }

  int report_[2];
  int release_[2];
  pid_t pid_ = -1;
  bool acquired_ = false;
};

// Each test starts as a process that holds no lock.
class InstanceLock : public ::testing::Test {
 private:
  kavelto::testing::FreshPlatformState fresh_;
};

TEST_F(InstanceLock, ASecondProcessIsRefusedWhileTheFirstRuns) {
  kavelto::testing::TempWindowsDir windows;
  {
    LockHolder first;
    ASSERT_TRUE(first.acquired());
    LockHolder second;
    EXPECT_FALSE(second.acquired());
    EXPECT_FALSE(platform::AcquireInstanceLock());
  }
  // The lock ends with the process that held it.
  EXPECT_TRUE(platform::AcquireInstanceLock());
  EXPECT_TRUE(platform::AcquireInstanceLock());  // asking again in the holder
  LockHolder forked;                             // shares the holder's lock, yet is another instance
  EXPECT_FALSE(forked.acquired());
}

TEST_F(InstanceLock, DifferentWindowsDirectoriesNeverMeet) {
  kavelto::testing::TempWindowsDir first;
  LockHolder holder;
  ASSERT_TRUE(holder.acquired());
  kavelto::testing::TempWindowsDir second;
  EXPECT_TRUE(platform::AcquireInstanceLock());
  LockHolder other;
  EXPECT_FALSE(other.acquired());
}

// Points XDG_RUNTIME_DIR at a folder for the object's life.
class ScopedRuntimeDir {
 public:
  explicit ScopedRuntimeDir(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  }
  ~ScopedRuntimeDir() { unsetenv("XDG_RUNTIME_DIR"); }
};

// A Windows directory the user cannot write refuses a second copy all the
// same, makes no lock file in it, and lets a copy start once the first ended.
void ExpectAReadOnlyWindowsDirectoryRefusesASecondCopy(const kavelto::testing::TempWindowsDir& windows) {
  const std::filesystem::path folder = windows.file("readonly");
  std::filesystem::create_directory(folder);
  setenv("KAVELTO_WINDIR", folder.c_str(), 1);
  kavelto::testing::RunAsUnprivileged(windows.host(), [&] {
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
      LockHolder first;
      ASSERT_TRUE(first.acquired());
      LockHolder second;
      EXPECT_FALSE(second.acquired());
      EXPECT_FALSE(std::filesystem::exists(folder / "kavelto.lock"));
    }
    LockHolder after;  // the lock ended with its holder
    EXPECT_TRUE(after.acquired());
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  });
}

// Through the runtime folder.
TEST_F(InstanceLock, AReadOnlyWindowsDirectoryStillRefusesASecondCopy) {
  kavelto::testing::TempWindowsDir windows;
  const ScopedRuntimeDir scoped(windows.file("runtime"));
  ExpectAReadOnlyWindowsDirectoryRefusesASecondCopy(windows);
}

// Without a runtime folder either, the lock still needs nothing of the folder.
TEST_F(InstanceLock, AReadOnlyWindowsDirectoryWithoutARuntimeFolderStillRefusesASecondCopy) {
  kavelto::testing::TempWindowsDir windows;
  unsetenv("XDG_RUNTIME_DIR");
  ExpectAReadOnlyWindowsDirectoryRefusesASecondCopy(windows);
}

// The names of the abstract unix sockets this process holds, as /proc/net/unix
// lists them (by the inodes of the process's own descriptors).
std::vector<std::string> OwnAbstractSocketNames() {
  std::set<std::string> inodes;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && target.starts_with("socket:[")) inodes.insert(target.substr(8, target.size() - 9));
  }
  std::vector<std::string> names;
  std::ifstream table("/proc/net/unix");
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string num, refCount, protocol, flags, type, state, inode, path;
    fields >> num >> refCount >> protocol >> flags >> type >> state >> inode >> path;
    if (inodes.count(inode) && path.starts_with('@')) names.push_back(path.substr(1));
  }
  return names;
}

// A listening abstract socket bound to name, as another user's process could
// bind it before the user starts Kavelto.
int BindAbstractName(const std::string& name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || listen(fd, 1) != 0)
    return -1;
  return fd;
}

// Another user who takes the name of a user's instance socket first cannot keep
// that user's copy from starting: only a holder of the same user counts.
TEST_F(InstanceLock, AnotherUsersSocketOfTheSameNameHoldsNobodyBack) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  kavelto::testing::TempWindowsDir windows;
  unsetenv("XDG_RUNTIME_DIR");
  const std::filesystem::path nameFile = windows.file("socket-name");
  kavelto::testing::RunAsUnprivileged(windows.host(), [&] {
    ASSERT_TRUE(platform::AcquireInstanceLock());
    const std::vector<std::string> names = OwnAbstractSocketNames();
    ASSERT_EQ(names.size(), 1u);
    std::ofstream(nameFile) << names[0];
  });
  std::string name;
  std::ifstream(nameFile) >> name;
  ASSERT_FALSE(name.empty());
  const int squatter = BindAbstractName(name);
  ASSERT_GE(squatter, 0) << "the name is free once its holder ended";
  kavelto::testing::RunAsUnprivileged(windows.host(), [&] {
    std::filesystem::remove(windows.file("kavelto.lock"));
    LockHolder first;
    EXPECT_TRUE(first.acquired());
    LockHolder second;  // refused by the folder's lock: still one copy per user
    EXPECT_FALSE(second.acquired());
  });
  close(squatter);
}

// The runtime lock is keyed by the folder's resolved path: two names of one
// folder meet, two folders never do.
TEST_F(InstanceLock, TheRuntimeLockFollowsTheWindowsDirectoryNotItsName) {
  kavelto::testing::TempWindowsDir windows;
  const ScopedRuntimeDir scoped(windows.file("runtime"));
  const std::filesystem::path one = windows.file("one");
  const std::filesystem::path other = windows.file("other");
  std::filesystem::create_directory(one);
  std::filesystem::create_directory(other);
  std::filesystem::create_directory_symlink(one, windows.file("alias"));
  setenv("KAVELTO_WINDIR", one.c_str(), 1);
  LockHolder holder;
  ASSERT_TRUE(holder.acquired());
  // Without its folder lock, only the runtime lock can tell.
  std::filesystem::remove(one / "kavelto.lock");
  setenv("KAVELTO_WINDIR", windows.file("alias").c_str(), 1);
  LockHolder byAlias;
  EXPECT_FALSE(byAlias.acquired());
  setenv("KAVELTO_WINDIR", other.c_str(), 1);
  LockHolder elsewhere;
  EXPECT_TRUE(elsewhere.acquired());
}

TEST_F(InstanceLock, ProgramsStartedByTheHolderDoNotKeepIt) {
  kavelto::testing::TempWindowsDir windows;
  const char* const program[] = {"/bin/sh", "-c", "echo started; exec sleep 30", nullptr};
  LockHolder holder(program);
  ASSERT_TRUE(holder.acquired());
  ASSERT_EQ(holder.FirstOutput(), 's');
  EXPECT_TRUE(platform::AcquireInstanceLock());
}

// Runs AcquireInstanceLock in a child process: its answer, or nullopt when it
// has not answered within a few seconds (the child is then killed).
std::optional<bool> AcquireInChild() {
  const pid_t pid = fork();
  if (pid < 0) std::abort();
  if (pid == 0) _exit(platform::AcquireInstanceLock() ? 0 : 1);
  for (int tries = 0; tries < 500; ++tries) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    usleep(10'000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return std::nullopt;
}

// What lies in the lock's place cannot hold the program up or make a file
// elsewhere: a FIFO is no lock, and a symbolic link is not followed.
TEST_F(InstanceLock, OnlyARegularFileIsTakenAsTheLock) {
  kavelto::testing::TempWindowsDir windows;
  const std::filesystem::path lock = windows.file("kavelto.lock");
  ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
  EXPECT_EQ(AcquireInChild(), std::optional<bool>(true)) << "a FIFO must not block";
  std::filesystem::remove(lock);

  const std::filesystem::path elsewhere = windows.file("elsewhere");
  std::filesystem::create_symlink(elsewhere, lock);
  EXPECT_EQ(AcquireInChild(), std::optional<bool>(true));
  EXPECT_FALSE(std::filesystem::exists(elsewhere)) << "the link was followed";
}

}  // namespace
