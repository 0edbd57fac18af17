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
    // The program's word follows its own rule: a leading quote ends it at the
    // closing quote, and without one a quote is a plain character.
    {"\"a b\"c.exe x", {"a b", "c.exe", "x"}},
    {"\"c:\\my tools\\a.exe\"\t\"two words\"", {"c:\\my tools\\a.exe", "two words"}},
    {"\"\" x.exe", {"", "x.exe"}},
    {"\"open to the end", {"open to the end"}},
    {"a\"b c\".exe", {"a\"b", "c.exe"}},
    {"a\"b\"c d", {"a\"b\"c", "d"}},
};

TEST(SplitCommandLine, SplitsAtBlanksAndGroupsQuotes) {
  for (const auto& row : kSplitRows)
    EXPECT_EQ(platform::SplitCommandLine(row.commandLine), row.words) << row.commandLine;
}

}  // namespace
