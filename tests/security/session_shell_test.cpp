// Whether a run is the session's shell: kavelto-session's mark must name this
// program, and it leaves the environment at once either way.

#include "app/security/session_shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/security/own_program_path.h"
#include "platform/dos/text_case.h"
#include "platform/session/session_shell_mark.h"

namespace kavelto {
namespace {

TEST(StartedAsSessionShell, OnlyAMarkNamingThisProgramAndTheMarkIsTakenOut) {
  const std::string own = OwnProgramPath();
  ASSERT_FALSE(own.empty());
  const struct {
    std::optional<std::string> mark;
    bool sessionShell;
  } rows[] = {
      {std::nullopt, false},      {own, true}, {platform::UCase(own), true},
      {"c:\\desktop.bat", false},  // a shell that started this program with the mark still set
      {own + " /x", false},
  };
  for (const auto& row : rows) {
    if (row.mark) setenv(platform::kSessionShellVariable, row.mark->c_str(), 1);
    EXPECT_EQ(StartedAsSessionShell(), row.sessionShell) << row.mark.value_or("(no mark)");
    EXPECT_EQ(std::getenv(platform::kSessionShellVariable), nullptr);
  }
}

}  // namespace
}  // namespace kavelto
