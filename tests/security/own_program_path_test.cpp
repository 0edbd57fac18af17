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

TEST(ProgramPathOf, LowerCaseFolderOneBackslashAndTheModuleNameWithExe) {
  const struct {
    const char* host;
    const char* expected;
  } rows[] = {
      {"/usr/bin/kavelto", "c:\\usr\\bin\\kavelto"},
      {"/Opt/Kavelto 2/Bin/KAVELTO", "c:\\opt\\kavelto 2\\bin\\kavelto"},
      {"/kavelto", "c:\\kavelto"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ProgramPathOf(row.host), std::string(row.expected) + ".exe") << row.host;
}

TEST(ProgramPathOf, TheRootOfAMappedDriveHasASingleBackslash) {
  const testing::FreshPlatformState freshDrives;
  testing::TempWindowsDir folder;
  // K: stands for the temporary folder itself, so a program directly in it lies in the drive's
  // root, while one in its bin folder gets a separator after the folder.
  ASSERT_TRUE(platform::MapDrive('K', folder.host().string()));
  EXPECT_EQ(ProgramPathOf((folder.host() / "Kavelto").string()), "k:\\kavelto.exe");
  EXPECT_EQ(ProgramPathOf((folder.host() / "bin" / "kavelto").string()), "k:\\bin\\kavelto.exe");
}

// Started through a link from another folder, the program names the folder it lies in.
TEST(OwnProgramPath, IsTheFolderOfTheExecutableNotOfALinkToIt) {
  // Resolving the build path first keeps a link inside it from making the expected text differ
  // from the real location.
  const std::filesystem::path program =
      std::filesystem::canonical(testing::BuiltProgramPath("print_own_path"));
  testing::TempWindowsDir linkFolder;
  const std::filesystem::path link = linkFolder.host() / "kavelto";
  std::filesystem::create_symlink(program, link);

  // A stream from popen has to be closed with pclose, which also waits for the child. Being
  // declared after linkFolder, it is closed before the folder goes, even when an assertion returns
  // early.
  std::unique_ptr<FILE, int (*)(FILE*)> output(popen(link.c_str(), "r"), pclose);
  ASSERT_TRUE(output);
  std::array<char, 4096> line{};
  ASSERT_TRUE(fgets(line.data(), line.size(), output.get()));

  // Built by hand instead of through ProgramPathOf, so the two can disagree.
  std::string expected = "c:" + program.string() + ".exe";
  std::replace(expected.begin(), expected.end(), '/', '\\');
  std::transform(expected.begin(), expected.end(), expected.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  EXPECT_EQ(std::string(line.data()), expected + "\n");
}

// What "shell" names must start the program again, as the session starts its shell.
TEST(ProgramPathOf, IsACommandLineThatStartsTheProgram) {
  testing::RecorderLog log;
  const std::string shell = ProgramPathOf(testing::RecorderPath().string());
  // WinExec reports success with a value above 31; lower values are error codes.
  EXPECT_GT(platform::WinExec(shell, platform::SW_MINIMIZE), 31u) << shell;
  EXPECT_EQ(log.WaitForStarts(1).size(), 1u) << shell;
}

}  // namespace
}  // namespace kavelto
