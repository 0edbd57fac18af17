#include "tests/support/unprivileged_run.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace kavelto::testing {
namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// One failure of the check, as the child sends it to the parent.
struct Failure {
  bool fatal = false;
  int line = -1;
  std::string file;
  std::string message;
};

// Fields travel as "<length>:<bytes>", so any bytes may appear in them.
void AppendField(std::string& out, std::string_view field) {
  out += std::to_string(field.size());
  out += ':';
  out += field;
}

// Takes one field off the front of in. From "3:abc1:N" it stores "abc" and leaves "1:N"; without a
// colon, or with fewer bytes than announced, it returns false and leaves in as it was.
bool TakeField(std::string_view& in, std::string& field) {
  const auto colon = in.find(':');
  if (colon == std::string_view::npos) return false;
  const std::size_t size = std::stoul(std::string(in.substr(0, colon)));
  if (in.size() - colon - 1 < size) return false;
  field = in.substr(colon + 1, size);
  in.remove_prefix(colon + 1 + size);
  return true;
}

std::string Encode(const ::testing::TestPartResultArray& results) {
  std::string out;
  for (int i = 0; i < results.size(); ++i) {
    const ::testing::TestPartResult& result = results.GetTestPartResult(i);
    if (result.type() == ::testing::TestPartResult::kSuccess) continue;
    // Four fields a failure, in the order in which Decode takes them: kind, line, file, message.
    AppendField(out, result.fatally_failed() ? "F" : "N");
    AppendField(out, std::to_string(result.line_number()));
    // The file name is null when unknown, and a string_view cannot be built from null.
    AppendField(out, result.file_name() ? result.file_name() : "");
    AppendField(out, result.message());
  }
  return out;
}

// A record cut short ends the loop; the complete ones before it are still returned.
std::vector<Failure> Decode(std::string_view in) {
  std::vector<Failure> failures;
  std::string kind, line;
  Failure failure;
  while (TakeField(in, kind) && TakeField(in, line) && TakeField(in, failure.file) &&
         TakeField(in, failure.message)) {
    failure.fatal = kind == "F";
    failure.line = std::stoi(line);
    failures.push_back(failure);
  }
  return failures;
}

std::string SystemError(const char* call) { return std::string(call) + ": " + std::strerror(errno); }

// Supplementary groups first: once the user id is nobody's it may no longer
// change them.
std::string DropToNobody() {
  if (setgroups(0, nullptr) != 0) return SystemError("setgroups");
  if (setresgid(kNogroup, kNogroup, kNogroup) != 0) return SystemError("setresgid");
  // Real, effective and saved ids all change, so no saved root id is left for the check to switch
  // back to.
  if (setresuid(kNobody, kNobody, kNobody) != 0) return SystemError("setresuid");
  return "";
}

void RunCatching(const std::function<void()>& check) {
  try {
    check();
  } catch (const std::exception& error) {
    ADD_FAILURE() << "the check threw: " << error.what();
  } catch (...) {
    ADD_FAILURE() << "the check threw an unknown exception";
  }
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // The nonzero status tells the parent that the report is incomplete, so a lost failure still
    // fails the test.
    if (written <= 0) _exit(2);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Runs in the forked child: the failures are caught rather than recorded in
// the child's copy of the test, and written to the parent.
[[noreturn]] void RunInChild(int report, const std::function<void()>& check) {
  using Catcher = ::testing::ScopedFakeTestPartResultReporter;
  ::testing::TestPartResultArray results;
  {
    // A reporter of this thread alone (EXPECT_FATAL_FAILURE sets one) gets this
    // thread's failures before the one of all threads does, so both are replaced.
    const Catcher ofAllThreads(Catcher::INTERCEPT_ALL_THREADS, &results);
    const Catcher ofThisThread(Catcher::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    if (const std::string error = DropToNobody(); !error.empty()) {
      ADD_FAILURE() << "cannot become nobody: " << error;
    } else {
      RunCatching(check);
    }
  }
  WriteAll(report, Encode(results));
  // _exit runs no exit handlers or static destructors, which belong to the parent's copy of the
  // program.
  _exit(0);
}

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

// GTEST_FAIL_AT returns from the function it stands in, which must therefore return void.
void ReportFatal(const Failure& failure) {
  GTEST_FAIL_AT(failure.file.c_str(), failure.line) << failure.message;
}

void Report(const Failure& failure) {
  if (failure.fatal)
    ReportFatal(failure);
  else
    ADD_FAILURE_AT(failure.file.c_str(), failure.line) << failure.message;
}

// lchown changes a symbolic link itself, so a link in the tree does not hand over its target.
void GiveToNobody(const std::filesystem::path& folder) {
  ASSERT_EQ(lchown(folder.c_str(), kNobody, kNogroup), 0) << SystemError("chown");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNogroup), 0) << SystemError("chown");
  }
}

void RunInChildAsNobody(const std::function<void()>& check) {
  int pipeEnds[2];
  // Close-on-exec: a program the check starts (a compositor, a bus, a shell) must
  // not hold the report open, or reading it would wait for that program to end.
  ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0) << SystemError("pipe");
  std::fflush(nullptr);  // or the child's exit would write buffered output twice
  const pid_t child = fork();
  ASSERT_GE(child, 0) << SystemError("fork");
  if (child == 0) {
    close(pipeEnds[0]);
    RunInChild(pipeEnds[1], check);
  }
  close(pipeEnds[1]);
  const std::string report = ReadAll(pipeEnds[0]);
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  for (const Failure& failure : Decode(report)) Report(failure);
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "the unprivileged check died of signal " << WTERMSIG(status);
  } else if (WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the unprivileged check exited with " << WEXITSTATUS(status);
  }
}

}  // namespace

void RunAsUnprivileged(const std::filesystem::path& folder, const std::function<void()>& check) {
  if (geteuid() != 0) {
    RunCatching(check);
    return;
  }
  // A failed assertion only leaves GiveToNobody itself; this macro is what stops here, before the
  // fork.
  ASSERT_NO_FATAL_FAILURE(GiveToNobody(folder));
  RunInChildAsNobody(check);
}

}  // namespace kavelto::testing
