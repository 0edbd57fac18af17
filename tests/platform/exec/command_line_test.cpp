#include "platform/exec/command_line.h"

#include <gtest/gtest.h>

namespace {

struct SplitRow {
  std::string commandLine;
  std::vector<std::string> words;
};

const SplitRow kSplitRows[] = {
    {"", {}},
    {"   ", {}},
    {"notepad.exe", {"notepad.exe"}},
    {"notepad.exe  c:\\doc\\report.txt", {"notepad.exe", "c:\\doc\\report.txt"}},  // two blanks
    {" \tprog a\tb ", {"prog", "a", "b"}},
    {"prog \"C:\\My Files\\a b.txt\" x", {"prog", "C:\\My Files\\a b.txt", "x"}},
    {"prog a\"b c\"d", {"prog", "ab cd"}},
    {"prog \"\"", {"prog", ""}},
    {"prog \"open to the end", {"prog", "open to the end"}},
    {"prog ;$(rm) |&>", {"prog", ";$(rm)", "|&>"}},
};

TEST(SplitCommandLine, SplitsAtBlanksAndGroupsQuotes) {
  for (const auto& row : kSplitRows)
    EXPECT_EQ(platform::SplitCommandLine(row.commandLine), row.words) << row.commandLine;
}

}  // namespace
