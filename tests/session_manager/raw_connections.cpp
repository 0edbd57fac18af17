/*
 * Opens stream connections to a Unix socket, optionally sends the same bytes on each, and then
 * waits for the listener's side to close them. RawConnections does this in the calling process,
 * NobodysConnections in a forked child that has first given up its user and groups; both share
 * OpenAndSend and ClosedBy. The child reports its number of connections through a pipe and the
 * outcome of the wait through its exit status. Separate helpers read a process's processor time
 * and raise the limit of open files.
 */
#include "tests/session_manager/raw_connections.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace kavelto::testing {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

int Connect(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must leave room for its terminating zero, which the copy below includes.
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

std::vector<int> OpenAndSend(const std::string& listener, int count, const std::string& bytes) {
  std::vector<int> fds;
  for (int i = 0; i < count; ++i) {
    const int fd = Connect(listener);
    // The first failure ends the loop, so the result can hold fewer than count; Opened() reports
    // the real number.
    if (fd < 0) break;
    // The manager may have closed it already (another user's): that fails the
    // send, and the connection still counts.
    if (!bytes.empty()) send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    fds.push_back(fd);
  }
  return fds;
}

// Reads what the manager sends (its byte order) and closes each connection it
// has closed; true once no more than left are open.
bool ClosedBy(std::vector<int>& fds, std::size_t left, Clock::time_point deadline) {
  while (fds.size() > left) {
    std::vector<pollfd> polled;
    for (const int fd : fds) polled.push_back({fd, POLLIN, 0});
    const auto time = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (time.count() <= 0) return false;
    // Waiting at most a second at a time keeps the value within poll's int even when the child
    // passes time_point::max() as deadline.
    const int wait = static_cast<int>(std::min<long long>(time.count(), 1000));
    if (poll(polled.data(), polled.size(), wait) <= 0) continue;
    for (const pollfd& entry : polled) {
      if (entry.revents == 0) continue;
      char buffer[64];
      // Received data only empties the buffer and the connection stays in the list; end of file or
      // an error counts as closed.
      if (recv(entry.fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) continue;
      close(entry.fd);
      std::erase(fds, entry.fd);
    }
  }
  return true;
}

}  // namespace

std::string ListenerPath(const std::string& sessionManager) {
  std::istringstream ids(sessionManager);
  std::string id;
  while (std::getline(ids, id, ',')) {
    const auto colon = id.find(':');
    // In "local/host:@/tmp/.ICE-unix/7,unix/host:/tmp/.ICE-unix/7" the first id is passed over
    // because "@" follows its colon; the second gives "/tmp/.ICE-unix/7".
    if (colon == std::string::npos || id.compare(colon + 1, 1, "/") != 0) continue;
    return id.substr(colon + 1);
  }
  return {};
}

RawConnections::RawConnections(const std::string& listener, int count, const std::string& bytes)
    : fds_(OpenAndSend(listener, count, bytes)), opened_(static_cast<int>(fds_.size())) {}

RawConnections::~RawConnections() {
  for (const int fd : fds_) close(fd);
}

bool RawConnections::WaitUntilClosed(int count, std::chrono::milliseconds timeout) {
  // Counts from all that were opened, not from this call: with 10 opened and count 4, it waits
  // until at most 6 remain.
  const auto left = static_cast<std::size_t>(std::max(0, opened_ - count));
  return ClosedBy(fds_, left, Clock::now() + timeout);
}

NobodysConnections::NobodysConnections(const std::string& listener, int count, const std::string& bytes) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  child_ = fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    close(report[0]);
    // Groups go before the user, since a process that is no longer root may not change them.
    if (setgroups(0, nullptr) != 0 || setresgid(kNogroup, kNogroup, kNogroup) != 0 ||
        setresuid(kNobody, kNobody, kNobody) != 0)
      _exit(3);
    std::vector<int> fds = OpenAndSend(listener, count, bytes);
    const int opened = static_cast<int>(fds.size());
    if (write(report[1], &opened, sizeof opened) != sizeof opened) _exit(2);
    close(report[1]);
    _exit(ClosedBy(fds, 0, Clock::time_point::max()) ? 0 : 1);
  }
  // Without closing this copy of the write end, the read below would never see end of file if the
  // child exits before reporting.
  close(report[1]);
  if (read(report[0], &opened_, sizeof opened_) != sizeof opened_) opened_ = 0;
  close(report[0]);
}

NobodysConnections::~NobodysConnections() {
  if (child_ <= 0) return;
  kill(child_, SIGKILL);
  waitpid(child_, nullptr, 0);
}

bool NobodysConnections::WaitUntilAllClosed(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_) {
      // The child is reaped, so the destructor must not signal an id that may by now belong to
      // another process.
      child_ = -1;
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
}

long ProcessorTicks(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The last parenthesis is sought because the program name may itself contain some.
  const auto nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return -1;
  // After the name: state (field 3) ... utime (14) and stime (15).
  std::istringstream fields(line.substr(nameEnd + 2));
  std::string field;
  for (int i = 3; i < 14; ++i) fields >> field;
  long user = 0, system = 0;
  fields >> user >> system;
  return user + system;
}

long RaiseOpenFileLimit(long wanted) {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  if (static_cast<long>(limit.rlim_cur) < wanted) {
    // A soft limit of 1024 and a hard limit of 4096 with 8192 wanted give 4096.
    limit.rlim_cur = std::min<rlim_t>(static_cast<rlim_t>(wanted), limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  getrlimit(RLIMIT_NOFILE, &limit);
  return static_cast<long>(limit.rlim_cur);
}

}  // namespace kavelto::testing
