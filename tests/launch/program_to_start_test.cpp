// What a command line starts: which command lines are programs and which are
// documents, the program a document's extension is associated with in WIN.INI,
// and the host program WinExec would run for it.

#include "app/launch/program_to_start.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/launch/association.h"
#include "platform/dos/dos_paths.h"
#include "platform/exec/command_line.h"
#include "platform/exec/program_name.h"
#include "platform/profile/profile.h"
#include "platform/system/windows_directory.h"
#include "tests/support/recorder_log.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto {
namespace {

// The extension comes from the program's file name: a dot in a folder counts
// for nothing.
TEST(WhatStarts, ProgramsAndDocumentsByTheExtensionOfTheFileName) {
  const struct {
    std::string commandLine;
    std::string programPart;
    std::string extension;
    bool program;
  } rows[] = {
      {"c:\\windows\\notepad.exe c:\\doc\\a.txt", "c:\\windows\\notepad.exe", "exe", true},
      {"C:\\WINDOWS\\NOTEPAD.EXE", "C:\\WINDOWS\\NOTEPAD.EXE", "EXE", true},
      {"c:\\dos\\edit.Com", "c:\\dos\\edit.Com", "Com", true},
      {"c:\\go.bat now", "c:\\go.bat", "bat", true},
      {"c:\\doc\\report.txt", "c:\\doc\\report.txt", "txt", false},
      {"notepad", "notepad", "", false},
      {"c:\\my.dir\\prog.exe", "c:\\my.dir\\prog.exe", "exe", true},
      {"c:\\home\\anna\\.local\\bin\\tool.exe", "c:\\home\\anna\\.local\\bin\\tool.exe", "exe", true},
      {"~/.local/bin/tool.exe -x", "~/.local/bin/tool.exe", "exe", true},
      {"c:\\my.dir\\readme", "c:\\my.dir\\readme", "", false},
      {"c:prog.exe", "c:prog.exe", "exe", true},
      // Within the name, three characters after the first "." when another follows.
      {"c:\\tools\\archive.tar.gz", "c:\\tools\\archive.tar.gz", "tar", false},
      {"c:\\old\\prog.exe.bak", "c:\\old\\prog.exe.bak", "exe", true},
      {"c:\\a.b.", "c:\\a.b.", "b.", false},                        // fewer than three after the first "."
      {"c:\\doc\\page.html", "c:\\doc\\page.html", "html", false},  // no second ".": all of it
      {"c:\\été.é.x", "c:\\été.é.x", "é.x", false},                 // characters, not bytes
      {" c:\\windows\\notepad.exe", "", "", false},                 // a leading blank
      {"marker\tx\tc:\\tmp\\y.exe", "marker", "", false},           // a tab ends the program part
      {"c:\\go.bat\tnow", "c:\\go.bat", "bat", true},
      // A leading double quote groups a program name with blanks.
      {"\"c:\\tmp\\my tools\\hello.bat\" one \"two words\"", "c:\\tmp\\my tools\\hello.bat", "bat", true},
      {"\"C:\\My Docs\\Letter.wri\"", "C:\\My Docs\\Letter.wri", "wri", false},
      {"\"c:\\my.tools\\run me.exe\"\tx", "c:\\my.tools\\run me.exe", "exe", true},
      {"\"c:\\open ended.exe", "c:\\open ended.exe", "exe", true},  // no closing quote
      {"\"\" x.exe", "", "", false},
      // Without a leading quote, quotes are plain characters of the program part.
      {"c:\\my\" tools\"\\a.exe", "c:\\my\"", "", false},
  };
  testing::TempWindowsDir windows;
  for (const auto& row : rows) {
    const ProgramToStart program = WhatStarts(platform::GetWindowsDirectory(), row.commandLine);
    EXPECT_EQ(program.programPart, row.programPart) << row.commandLine;
    EXPECT_EQ(program.extension, row.extension) << row.commandLine;
    EXPECT_EQ(platform::IsExecutableExtension(program.extension), row.program) << row.commandLine;
    if (row.program) {
      EXPECT_EQ(program.startedLine, row.commandLine) << "a program starts as written";
    }
  }
}

// The value holds what WinExec would start: a program as written, a document
// behind its associated program; the icon stands for the program that starts.
TEST(WhatStarts, IsTheLineAndHostProgramWinExecStarts) {
  testing::TempWindowsDir windows;
  namespace fs = std::filesystem;
  fs::create_directories(windows.file("my.dir"));
  fs::create_symlink(testing::RecorderPath(), windows.file("my.dir/prog"));
  const std::string program = platform::HostPathToDos(windows.file("my.dir/prog").string()) + ".exe";
  ASSERT_TRUE(platform::WritePrivateProfileString("Extensions", "txt", program + " /r ^.txt", "win.ini"));
  const struct {
    std::string commandLine;
    std::string startedLine;
    std::string iconFile;
  } rows[] = {
      {program + " x", program + " x", program},
      {"c:\\doc\\report.txt", program + " /r  c:\\doc\\report.txt", program},
      {"c:\\doc\\plan.zzz", "", ""},  // no association
      {"", "", ""},
  };
  for (const auto& row : rows) {
    const ProgramToStart what = WhatStarts(platform::GetWindowsDirectory(), row.commandLine);
    EXPECT_EQ(what.startedLine, row.startedLine) << row.commandLine;
    EXPECT_EQ(what.IconFile(), row.iconFile) << row.commandLine;
    const platform::ResolvedCommand winExec = platform::ResolveCommandLine(row.startedLine);
    EXPECT_EQ(what.host.error, winExec.error) << row.commandLine;
    EXPECT_EQ(what.host.argv, winExec.argv) << row.commandLine;
    if (!row.startedLine.empty()) {
      ASSERT_FALSE(what.host.argv.empty()) << row.commandLine;
      EXPECT_EQ(what.host.argv[0], windows.file("my.dir/prog").string()) << row.commandLine;
    }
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
    EXPECT_EQ(platform::ProgramPart(row.commandLine), row.programPart) << row.commandLine;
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
    EXPECT_EQ(platform::ProgramPart(row.commandLine), "") << row.commandLine;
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
