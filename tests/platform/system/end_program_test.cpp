/*
 * Checks both ways EndProgram can finish: through a replaced handler that throws to escape it, and
 * through the real ending, seen by a parent that waits for its forked child.
 */
#include "platform/system/end_program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/fresh_platform_state.h"

namespace {

struct Ended {
  int code;
};

// Each test starts with the real ending.
class EndProgram : public ::testing::Test {
 private:
  kavelto::testing::FreshPlatformState fresh_;
};

TEST_F(EndProgram, ReplacedHandlerReceivesTheExitCode) {
  // Throwing carries the code out of EndProgram, so the test process lives on to compare it.
  platform::SetEndProgramHandler([](int code) { throw Ended{code}; });
  try {
    platform::EndProgram(7);
    FAIL() << "EndProgram returned";
  } catch (const Ended& e) {
    EXPECT_EQ(e.code, 7);
  }
  platform::SetEndProgramHandler({});
}

TEST_F(EndProgram, EndsTheProcessWithoutRunningExitHandlers) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::atexit([] { _exit(99); });  // would change the status if it ran
    platform::EndProgram(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

}  // namespace
