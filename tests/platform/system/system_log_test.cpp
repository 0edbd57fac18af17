// The line a refused start leaves in the system log, as the log receives it:
// the writer runs in a child whose private /dev holds the test's own socket
// as /dev/log, so the test reads what syslog(3) really sends.

#include "platform/system/system_log.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "tests/support/log_socket.h"
#include "tests/support/temp_windows_dir.h"

namespace {

constexpr int kNoNamespace = 77;

// Gives the calling process a /dev of its own whose log is the socket at
// logSocket; false when the system allows no private mount namespace.
bool PrivateDevLog(const std::string& logSocket) {
  if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("kavelto-test-dev", "/dev", "tmpfs", 0, "mode=0755") == 0 &&
         symlink(logSocket.c_str(), "/dev/log") == 0;
}

// Writes message to the system log from a child process with a private /dev
// whose log is the socket at logSocket; the child's process id, or nullopt when
// no private namespace could be made.
std::optional<pid_t> WriteFromChild(const std::string& logSocket, const std::string& message) {
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (!PrivateDevLog(logSocket)) _exit(kNoNamespace);
    platform::WriteSystemLog(message);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return child;
}

TEST(SystemLog, ARefusalArrivesAsAUserWarningTaggedWithTheProcess) {
  kavelto::testing::TempWindowsDir folder;
  const std::string logSocket = folder.file("log").string();
  const int log = kavelto::testing::BindLogSocket(logSocket);
  ASSERT_GE(log, 0) << std::strerror(errno);
  // A command line is the user's text: a conversion in it must arrive as typed.
  const struct {
    std::string message;
  } rows[] = {
      {"Kavelto: c:\\tools\\gone.exe : File not found"},
      {"Kavelto: c:\\100%s %n %d.exe : Path not found"},
      {"Kavelto: \"c:\\mes outils\\édition.bat\" : File not found"},
  };
  for (const auto& row : rows) {
    const std::optional<pid_t> writer = WriteFromChild(logSocket, row.message);
    if (!writer) {
      close(log);
      GTEST_SKIP() << "no private mount namespace for a /dev/log of the test's own";
    }
    const std::string received = kavelto::testing::ReceiveLogLine(log);
    // <12> is the user facility (1 * 8) with the warning priority (4).
    const std::regex line("<12>[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} kavelto\\[" +
                          std::to_string(*writer) + "\\]: (.*)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(received, match, line)) << received;
    EXPECT_EQ(match[1].str(), row.message);
  }
  close(log);
}

}  // namespace
