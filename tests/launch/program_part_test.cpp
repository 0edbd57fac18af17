// Which command lines are programs and which are documents, and the program a
// document's extension is associated with in WIN.INI.

#include "app/launch/program_part.h"

#include <gtest/gtest.h>

#include "app/launch/association.h"
#include "platform/exec/command_line.h"
#include "platform/profile/profile.h"
#include "platform/system/windows_directory.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto {
namespace {

TEST(ProgramPart, ExtensionRules) {
  const struct {
    std::string commandLine;
    std::string programPart;
    std::string extension;
    bool executable;
  } rows[] = {
      {"c:\\windows\\notepad.exe c:\\doc\\a.txt", "c:\\windows\\notepad.exe", "exe", true},
      {"C:\\WINDOWS\\NOTEPAD.EXE", "C:\\WINDOWS\\NOTEPAD.EXE", "EXE", true},
      {"c:\\dos\\edit.Com", "c:\\dos\\edit.Com", "Com", true},
      {"c:\\go.bat now", "c:\\go.bat", "bat", true},
      {"c:\\doc\\report.txt", "c:\\doc\\report.txt", "txt", false},
      {"notepad", "notepad", "", false},
      {"c:\\my.dir\\prog.exe", "c:\\my.dir\\prog.exe", "dir", false},  // first "." then another
      {"c:\\tools\\archive.tar.gz", "c:\\tools\\archive.tar.gz", "tar", false},
      {"c:\\a.b.", "c:\\a.b.", "b.", false},                        // fewer than three after the first "."
      {"c:\\doc\\page.html", "c:\\doc\\page.html", "html", false},  // no second ".": all of it
      {"c:\\été.é.x", "c:\\été.é.x", "é.x", false},                 // characters, not bytes
      {" c:\\windows\\notepad.exe", "", "", false},                 // a leading blank
      {"marker\tx\tc:\\tmp\\y.exe", "marker", "", false},           // a tab ends the program part
      {"c:\\go.bat\tnow", "c:\\go.bat", "bat", true},
      {"", "", "", false},
      // A leading double quote groups a program name with blanks.
      {"\"c:\\tmp\\my tools\\hello.bat\" one \"two words\"", "c:\\tmp\\my tools\\hello.bat", "bat", true},
      {"\"C:\\My Docs\\Letter.wri\"", "C:\\My Docs\\Letter.wri", "wri", false},
      {"\"c:\\my.tools\\run me.exe\"\tx", "c:\\my.tools\\run me.exe", "too", false},
      {"\"c:\\open ended.exe", "c:\\open ended.exe", "exe", true},  // no closing quote
      {"\"\" x.exe", "", "", false},
      // Without a leading quote, quotes are plain characters of the program part.
      {"c:\\my\" tools\"\\a.exe", "c:\\my\"", "", false},
  };
  for (const auto& row : rows) {
    const std::string_view part = ProgramPart(row.commandLine);
    EXPECT_EQ(part, row.programPart) << row.commandLine;
    EXPECT_EQ(ExtensionOf(part), row.extension) << row.commandLine;
    EXPECT_EQ(IsExecutableExtension(ExtensionOf(part)), row.executable) << row.commandLine;
  }
}

// The launch engine classifies by the word WinExec will start, so a command line
// cannot be checked as one program and started as another, however oddly it is
// quoted.
TEST(ProgramPart, IsTheWordWinExecStarts) {
  const struct {
    std::string_view commandLine;
    std::string_view programPart;
  } rows[] = {
      {"marker\tx\tc:\\tmp\\y.exe", "marker"},
      {"a.exe b.txt", "a.exe"},
      {"a.txt\tb.exe", "a.txt"},
      {"a\t\tb c.exe", "a"},
      {"notepad.exe", "notepad.exe"},
      {"c:\\go.bat\t now", "c:\\go.bat"},
      {"\"c:\\my tools\\a.bat\" one \"two words\"", "c:\\my tools\\a.bat"},
      {"\"c:\\open ended.exe", "c:\\open ended.exe"},
      // The closing quote ends the program even with text glued to it.
      {"\"a b\"c.exe", "a b"},
      {"\"c:\\my tools\\\"a.exe x", "c:\\my tools\\"},
      {"\"\" x.exe", ""},
      {"\"\"", ""},
      {"\"", ""},
      // Without a leading quote a quote is a plain character of the program.
      {"a\"b c\".exe", "a\"b"},
      {"c:\\my\" tools\"\\a.exe", "c:\\my\""},
      {"a\"b\".exe x", "a\"b\".exe"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ProgramPart(row.commandLine), row.programPart) << row.commandLine;
    const auto words = platform::SplitCommandLine(row.commandLine);
    ASSERT_FALSE(words.empty()) << row.commandLine;
    EXPECT_EQ(words[0], row.programPart) << row.commandLine;
  }
}

// A leading blank leaves the launch engine an empty program part, which it
// refuses as a document without association before WinExec is called; WinExec
// itself, called directly, skips the blanks.
TEST(ProgramPart, ALeadingBlankIsEmptyForTheEngineAndSkippedByWinExec) {
  const struct {
    std::string_view commandLine;
    std::string_view winExecProgram;
  } rows[] = {{" c:\\windows\\notepad.exe", "c:\\windows\\notepad.exe"}, {"\t\"a b\"c.exe", "a b"}};
  for (const auto& row : rows) {
    EXPECT_EQ(ProgramPart(row.commandLine), "") << row.commandLine;
    const auto words = platform::SplitCommandLine(row.commandLine);
    ASSERT_FALSE(words.empty()) << row.commandLine;
    EXPECT_EQ(words[0], row.winExecProgram) << row.commandLine;
  }
}

TEST(IconFileOf, IsTheQuotedProgramOrTheWholeCommandLine) {
  EXPECT_EQ(IconFileOf("\"c:\\my tools\\a.exe\" /x"), "c:\\my tools\\a.exe");
  EXPECT_EQ(IconFileOf("\"c:\\open ended.exe"), "c:\\open ended.exe");
  EXPECT_EQ(IconFileOf("c:\\tools\\a.exe /x"), "c:\\tools\\a.exe /x");
  EXPECT_EQ(IconFileOf(""), "");
}

TEST(LookUpAssociation, CutsTheCaretAndExtensionAndKeepsTheBlank) {
  testing::TempWindowsDir windows;
  const std::string windowsDirectory = platform::GetWindowsDirectory();
  const struct {
    std::string value;  // empty: no key
    std::optional<std::string> association;
  } rows[] = {
      {"notepad.exe ^.txt", "notepad.exe "},
      {"c:\\apps\\viewer.exe /r ^.pdf", "c:\\apps\\viewer.exe /r "},
      {"pbrush ^.bmp", "pbrush "},
      {"abcd", "abcd"},  // shorter than five characters: whole
      {"abcde", ""},     // exactly five
      {"Erreur", std::nullopt},
      {"ERREUR", std::nullopt},
      {"", std::nullopt},
      {"éditeur ^.été", "éditeur "},  // five characters, not bytes
  };
  for (const auto& row : rows) {
    if (!row.value.empty()) {
      ASSERT_TRUE(platform::WritePrivateProfileString("Extensions", "xyz", row.value, "win.ini"));
    }
    const auto association = LookUpAssociation(windowsDirectory, row.value.empty() ? "nokey" : "XYZ");
    EXPECT_EQ(association, row.association) << row.value;
  }
}

}  // namespace
}  // namespace kavelto
