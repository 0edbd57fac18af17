// The helper must really give up root and must pass on every failure of the
// check, or the tests built on it would pass without checking anything.
#include "tests/support/unprivileged_run.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/temp_windows_dir.h"

namespace kavelto::testing {
namespace {

class RunAsUnprivilegedTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = folder.host(); }

  TempWindowsDir folder;
  // The failure-catching macros take no local variables.
  static inline std::filesystem::path folder_;
};

TEST_F(RunAsUnprivilegedTest, PermissionsBindTheCheckInItsOwnFolder) {
  RunAsUnprivileged(folder.host(), [&] {
    EXPECT_NE(geteuid(), 0u);
    std::ofstream(folder.file("mine")) << "x";
    std::filesystem::permissions(folder.file("mine"), std::filesystem::perms::none);
    EXPECT_FALSE(std::ifstream(folder.file("mine")).is_open());
  });
  EXPECT_TRUE(std::filesystem::exists(folder.file("mine")));  // the check did run
}

TEST_F(RunAsUnprivilegedTest, TheCheckFailuresAreTheCallingTests) {
  EXPECT_NONFATAL_FAILURE(RunAsUnprivileged(folder_, [] { ADD_FAILURE() << "one failure"; }), "one failure");
  EXPECT_FATAL_FAILURE(RunAsUnprivileged(folder_, [] { FAIL() << "a fatal one"; }), "a fatal one");
  EXPECT_NONFATAL_FAILURE(RunAsUnprivileged(folder_, [] { throw std::runtime_error("thrown"); }), "thrown");
}

}  // namespace
}  // namespace kavelto::testing
