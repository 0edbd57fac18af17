// The program's path as "shell" names it.

#include "app/security/own_program_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/dos/dos_paths.h"
#include "platform/exec/winexec.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/recorder_log.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto {
namespace {

// Follows the program's path from its host form to the command line that "shell" holds.
// ProgramPathOf maps the folder to a drive, lowers the case, adds .exe and puts quotes around a
// path with a blank or tab; NamesProgram tells whether a given shell entry means that same path.
// The later tests use real processes: one runs a built program through a link, another hands the
// path to WinExec and waits for the recorder to report a start.
TEST(ProgramPathOf, LowerCaseFolderOneBackslashAndTheModuleNameWithExe) {
  const struct {
    const char* host;
    const char* expected;
  } rows[] = {
      {"/usr/bin/kavelto", "c:\\usr\\bin\\kavelto.exe"},
      {"/Opt/Kavelto 2/Bin/KAVELTO", "\"c:\\opt\\kavelto 2\\bin\\kavelto.exe\""},
      {"/opt/tab\there/kavelto", "\"c:\\opt\\tab\there\\kavelto.exe\""},
      {"/kavelto", "c:\\kavelto.exe"},
  };
  for (const auto& row : rows) EXPECT_EQ(ProgramPathOf(row.host), row.expected) << row.host;
}

// The whole entry has to match. An argument after the path, a longer file name or the part of the
// path before its blank does not name the program.
TEST(NamesProgram, IgnoresLetterCaseAndTheQuotesAroundThePath) {
  constexpr std::string_view kQuoted = "\"c:\\tmp\\audit c\\kavelto.exe\"";
  const struct {
    const char* shell;
    bool names;
  } rows[] = {
      {"\"c:\\tmp\\audit c\\kavelto.exe\"", true},
      {"c:\\tmp\\audit c\\kavelto.exe", true},
      {"\"C:\\TMP\\Audit C\\KAVELTO.EXE\"", true},
      {"c:\\tmp\\audit", false},
      {"\"c:\\tmp\\audit c\\kavelto.exe\" /x", false},
      {"c:\\tmp\\audit c\\kavelto2.exe", false},
      {"", false},
      {"Erreur", false},
  };
  for (const auto& row : rows) EXPECT_EQ(NamesProgram(row.shell, kQuoted), row.names) << row.shell;
  EXPECT_TRUE(NamesProgram("C:\\USR\\BIN\\KAVELTO.EXE", "c:\\usr\\bin\\kavelto.exe"));
  // Two equal strings, yet no match: an empty entry names no program, whatever it is compared
  // with.
  EXPECT_FALSE(NamesProgram("", ""));
}

TEST(ProgramPathOf, TheRootOfAMappedDriveHasASingleBackslash) {
  const testing::FreshPlatformState freshDrives;
  testing::TempWindowsDir folder;
  ASSERT_TRUE(platform::MapDrive('K', folder.host().string()));
  EXPECT_EQ(ProgramPathOf((folder.host() / "Kavelto").string()), "k:\\kavelto.exe");
  EXPECT_EQ(ProgramPathOf((folder.host() / "bin" / "kavelto").string()), "k:\\bin\\kavelto.exe");
}

// Started through a link from another folder, the program names the folder it lies in.
TEST(OwnProgramPath, IsTheFolderOfTheExecutableNotOfALinkToIt) {
  // Resolved here because the expected text is built from it: a link in the build folder's own
  // path would otherwise make the two differ.
  const std::filesystem::path program =
      std::filesystem::canonical(testing::BuiltProgramPath("print_own_path"));
  testing::TempWindowsDir linkFolder;
  const std::filesystem::path link = linkFolder.host() / "kavelto";
  std::filesystem::create_symlink(program, link);

  // The deleter is pclose, so the child is waited for even when an assertion below leaves the test
  // early.
  std::unique_ptr<FILE, int (*)(FILE*)> output(popen(link.c_str(), "r"), pclose);
  ASSERT_TRUE(output);
  std::array<char, 4096> line{};
  ASSERT_TRUE(fgets(line.data(), line.size(), output.get()));

  // For example, /b/print_own_path becomes c:\b\print_own_path.exe. The link's name, kavelto, must
  // not appear.
  std::string expected = "c:" + program.string() + ".exe";
  std::replace(expected.begin(), expected.end(), '/', '\\');
  std::transform(expected.begin(), expected.end(), expected.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  EXPECT_EQ(std::string(line.data()), expected + "\n");
}

// What "shell" names must start the program again, as the session starts its
// shell: also from a folder with a blank.
TEST(ProgramPathOf, IsACommandLineThatStartsTheProgram) {
  testing::TempWindowsDir folders;
  for (const char* folder : {"plain", "audit c"}) {
    std::filesystem::create_directory(folders.host() / folder);
    const std::filesystem::path program = folders.host() / folder / "kavelto";
    // The recorder stands in under the program's name, so starting the path leaves a trace the
    // test can wait for.
    std::filesystem::create_symlink(testing::RecorderPath(), program);
    testing::RecorderLog log;
    const std::string shell = ProgramPathOf(program.string());
    // WinExec reports success with a value above 31; 31 and below are error codes.
    EXPECT_GT(platform::WinExec(shell, platform::SW_MINIMIZE), 31u) << shell;
    EXPECT_EQ(log.WaitForStarts(1).size(), 1u) << shell;
  }
}

}  // namespace
}  // namespace kavelto
