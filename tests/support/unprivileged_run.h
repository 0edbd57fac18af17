#pragma once
// Checks that need a user whom permissions bind. Root reads and writes any file,
// so when the tests run as root the check runs in a child process switched to
// nobody, and its test failures are reported in the calling test.

#include <filesystem>
#include <functional>

namespace kavelto::testing {

// Runs check as a user without privileges, with folder (and all it holds) as
// that user's own. Failures of the check, and exceptions it throws, count as
// the calling test's; a fatal one is fatal here too, so ASSERT_NO_FATAL_FAILURE
// can stop the test.
void RunAsUnprivileged(const std::filesystem::path& folder, const std::function<void()>& check);

}  // namespace kavelto::testing
