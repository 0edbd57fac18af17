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
    // Two double quotes inside quotes are one of the word for a host program by
    // its host path alone; other lines keep reading them as a close and an open.
    {"/usr/bin/tool \"say \"\"hi\"\"\" \"\"\"\" x\"\"y", {"/usr/bin/tool", "say \"hi\"", "\"", "xy"}},
    {"tool.exe \"say \"\"hi\"\"\"", {"tool.exe", "say hi"}},
    {"/usr/bin/tool.v2 \"a\"\"b\"", {"/usr/bin/tool.v2", "ab"}},
};

TEST(SplitCommandLine, SplitsAtBlanksAndGroupsQuotes) {
  for (const auto& row : kSplitRows)
    EXPECT_EQ(platform::SplitCommandLine(row.commandLine), row.words) << row.commandLine;
}

// What the import writes for a host program's arguments comes back word for word.
TEST(HostArgumentText, SplitsBackIntoTheSameWord) {
  const std::vector<std::string> words{"plain",      "",       "two words", "tab\there",     "\"",
                                       "say \"hi\"", "a\"\"b", "end\"",     "C:\\windows\\", "100%"};
  std::string line = "/usr/bin/tool";
  for (const std::string& word : words) line += " " + platform::HostArgumentText(word);
  std::vector<std::string> expected{"/usr/bin/tool"};
  expected.insert(expected.end(), words.begin(), words.end());
  EXPECT_EQ(platform::SplitCommandLine(line), expected) << line;
  EXPECT_EQ(platform::HostArgumentText("plain"), "plain");
}

}  // namespace
