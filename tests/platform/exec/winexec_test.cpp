#include "platform/exec/winexec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"
#include "platform/exec/host_programs.h"
#include "platform/exec/program_lookup.h"
#include "tests/support/recorder_log.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/support/temp_windows_dir.h"

namespace fs = std::filesystem;
using kavelto::testing::RecordedStart;

namespace {

// A Windows directory, a current DOS directory and a PATH of the test's own,
// and the recorder under several names in them.
class WinExecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string at once, because setenv may invalidate the pointer that getenv
    // returned. An unset PATH becomes an empty one.
    previousPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    current_ = windows_.file("current");
    pathFolder_ = windows_.file("bin");
    fs::create_directories(current_);
    fs::create_directories(pathFolder_);
    fs::create_symlink(kavelto::testing::RecorderPath(), current_ / "rec");
    fs::create_symlink(kavelto::testing::RecorderPath(), windows_.file("winrec"));
    fs::create_symlink(kavelto::testing::RecorderPath(), pathFolder_ / "pathrec");
    // Plays the host's own "write" command, which the lookup must pass over in favour of the
    // table.
    fs::create_symlink(kavelto::testing::RecorderPath(), pathFolder_ / "write");
    // The test's folder goes first, so that its names win over equal ones on the host. The old
    // PATH stays behind it for the host's other programs.
    setenv("PATH", (pathFolder_.string() + ":" + previousPath_).c_str(), 1);
    // DOS keeps the current directory and the current drive apart, so both are set before a bare
    // name is looked for in current_.
    ASSERT_TRUE(platform::ChDir(Dos(current_)));
    ASSERT_TRUE(platform::ChDrive(Dos(current_)));
  }

  void TearDown() override { setenv("PATH", previousPath_.c_str(), 1); }

  static std::string Dos(const fs::path& host) { return platform::HostPathToDos(host.string()); }

  void WriteFile(const fs::path& file, const std::string& content, fs::perms permissions) {
    std::ofstream(file) << content;
    fs::permissions(file, permissions);
  }

  // Starts the command line and returns what the recorder saw of it.
  RecordedStart StartAndRecord(const std::string& commandLine) {
    // The log grows over the whole test, so the new start is known by the count: with 3 entries
    // before, the call waits for 4 and returns the last. Starts must therefore follow one another,
    // not overlap.
    const std::size_t before = log_.Starts().size();
    const unsigned answer = platform::WinExec(commandLine, platform::SW_SHOWNORMAL);
    // WinExec answers with one number: up to kLastWinExecError it is an error, above that the
    // start succeeded.
    EXPECT_GT(answer, platform::kLastWinExecError) << commandLine;
    const auto starts = log_.WaitForStarts(before + 1);
    if (starts.size() <= before) {
      // The ASSERT macros return without a value and cannot be used in a function that returns
      // one. This records the failure and hands back an empty record.
      ADD_FAILURE() << "nothing recorded for " << commandLine;
      return {};
    }
    return starts.back();
  }

  kavelto::testing::TempWindowsDir windows_;
  kavelto::testing::RecorderLog log_;
  kavelto::testing::ScopedDosDirectory dosDirectory_;
  fs::path current_;
  fs::path pathFolder_;
  std::string previousPath_;
};

TEST_F(WinExecTest, StartsInTheCurrentDosDirectoryWithHostPathArguments) {
  std::ofstream(windows_.file("report.txt")) << "x";
  // Upper case spells the path differently from the disk, so the expected argument shows that the
  // file was found without regard to case and passed on in its real spelling.
  const std::string upperCaseDosPath = platform::UCase(Dos(windows_.file("report.txt")));
  const RecordedStart start = StartAndRecord(Dos(kavelto::testing::RecorderPath()) + " " + upperCaseDosPath +
                                             "  plain \"two words\" /s c:relative");
  // A process sees its directory with symbolic links resolved, so the expected path is resolved
  // too.
  EXPECT_EQ(fs::path(start.cwd), fs::canonical(current_));
  // Only the full DOS path is translated. "/s" is a switch and "c:relative" has no root, so both
  // arrive as written.
  const std::vector<std::string> expected{windows_.file("report.txt").string(), "plain", "two words", "/s",
                                          "c:relative"};
  EXPECT_EQ(start.args, expected);
}

TEST_F(WinExecTest, StartsDetachedWithoutTheCallersDescriptors) {
  const int inherited = open("/dev/null", O_RDONLY);  // like a lock taken without O_CLOEXEC
  ASSERT_GE(inherited, 0);
  const RecordedStart start = StartAndRecord("rec");
  close(inherited);
  EXPECT_EQ(start.sid, start.pid) << "in a session of its own";
  EXPECT_TRUE(start.stdinIsDevNull);
  EXPECT_EQ(start.openFds, "0,1,2");
  // With no children at all waitpid answers -1. A child that is still running would give 0, and
  // one that has ended its process number.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "the program is no child of the caller";
}

TEST_F(WinExecTest, LooksProgramsUpAsWindowsWouldThenOnTheHost) {
  std::ofstream(windows_.file(std::string(platform::kHostProgramsFile)))
      << "[Programs]\nnotepad.exe=" << kavelto::testing::RecorderPath().string() << " --from-table\n"
      << "write.exe=pathrec --from-table\n";
  WriteFile(current_ / "go.bat",
            "exec " + kavelto::testing::RecorderPath().string() + " from-script \"$@\"\n",
            fs::perms::owner_read | fs::perms::owner_write);
  const struct {
    std::string commandLine;
    std::vector<std::string> args;
  } rows[] = {
      {"rec a", {"a"}},                           // the current directory
      {"REC a", {"a"}},                           // ... without regard to case
      {Dos(current_ / "rec") + " a", {"a"}},      // a DOS path
      {"winrec a", {"a"}},                        // the Windows directory
      {"pathrec a", {"a"}},                       // the host PATH
      {"pathrec.exe a", {"a"}},                   // .exe dropped on the PATH
      {Dos(current_ / "rec.exe") + " a", {"a"}},  // .exe dropped in its folder
      // A list written on Windows names its programs in the Windows folder.
      {"c:\\windows\\PATHREC.COM a", {"a"}},  // .com dropped, then the PATH
      {Dos(windows_.host() / "pathrec.exe") + " a", {"a"}},
      {"c:\\windows\\notepad.exe c:\\doc\\a.txt", {"--from-table", "/doc/a.txt"}},
      {"NOTEPAD.EXE", {"--from-table"}},
      {"write.exe", {"--from-table"}},  // the table wins over the host's own "write"
      {"write", {"--from-table"}},      // ... also named as Windows names it, without .exe
      {"notepad c:\\doc\\a.txt", {"--from-table", "/doc/a.txt"}},
      {"go.bat a;b $(touch pwned) `id`", {"from-script", "a;b", "$(touch", "pwned)", "`id`"}},
      {"\"rec\"glued \"two words\"", {"glued", "two words"}},  // the closing quote ends the program
  };
  for (const auto& row : rows) EXPECT_EQ(StartAndRecord(row.commandLine).args, row.args) << row.commandLine;
  EXPECT_FALSE(fs::exists(current_ / "pwned")) << "no shell read the arguments";
}

TEST_F(WinExecTest, AnswersWinExecErrorNumbers) {
  WriteFile(current_ / "notes.txt", "text", fs::perms::owner_read);
  WriteFile(current_ / "garbage", "\x01\x02 not a program", fs::perms::owner_all);
  std::ofstream(windows_.file(std::string(platform::kHostProgramsFile)))
      << "[Programs]\nnotepad.exe=no-such-host-program\n";
  const struct {
    std::string commandLine;
    unsigned error;
  } rows[] = {
      {"", platform::kFileNotFound},
      {"   ", platform::kFileNotFound},
      {"no-such-program-here", platform::kFileNotFound},
      {"c:\\no\\such\\folder\\prog.exe", platform::kPathNotFound},
      // A folder that names a program names that one, not pathrec on the PATH.
      {"c:\\nowhere\\PATHREC.COM a", platform::kPathNotFound},
      {"q:\\nothing\\pathrec.exe", platform::kPathNotFound},  // no drive Q:
      {Dos(current_ / "pathrec.exe"), platform::kFileNotFound},
      {"c:\\windows\\no-such-program.exe", platform::kFileNotFound},
      {"notes.txt", platform::kNotAnExecutable},
      {"garbage", platform::kNotAnExecutable},
      {Dos(current_), platform::kFileNotFound},  // a folder
      {"notepad.exe", platform::kFileNotFound},  // the table names a missing program
      {"rec\"a b\"", platform::kFileNotFound},   // the program is rec"a
      {"\"\" rec", platform::kFileNotFound},     // an empty program, not rec
  };
  for (const auto& row : rows)
    EXPECT_EQ(platform::WinExec(row.commandLine, platform::SW_SHOWNORMAL), row.error) << row.commandLine;
}

// The host reads a name up to a NUL: "pathrec<NUL>zz.exe" would pass the .exe
// test and start pathrec. A control character anywhere makes no name at all.
TEST_F(WinExecTest, ALineWithAControlCharacterIsAMissingFile) {
  using namespace std::string_literals;
  // The s suffix keeps the text behind a NUL. Built from a plain literal, the first string would
  // end at "pathrec" and start the program.
  for (const std::string& commandLine :
       {"pathrec\0zz.exe"s, "pathrec.exe\0"s, "rec\x01"s, "winrec\x7f.exe"s, "pathrec a\x1b[2Jb"s,
        "pathrec a\rb"s, Dos(current_ / "rec") + "\0x.exe"s}) {
    EXPECT_EQ(platform::WinExec(commandLine, platform::SW_SHOWNORMAL), platform::kFileNotFound);
  }
  EXPECT_TRUE(log_.Starts().empty());
  // The tab is a control character too, but it separates words and must stay allowed.
  EXPECT_EQ(StartAndRecord("pathrec\ta\t\tb").args, (std::vector<std::string>{"a", "b"})) << "tabs split";
}

TEST_F(WinExecTest, ACurrentDirectoryThatVanishedIsPathNotFound) {
  const fs::path gone = windows_.file("gone");
  fs::create_directory(gone);
  // The directory has to be entered while it still exists. It is removed afterwards, so that only
  // the start itself can notice.
  ASSERT_TRUE(platform::ChDir(Dos(gone)));
  fs::remove(gone);
  // The program is there and named by its full path, so the error can only come from the
  // directory.
  EXPECT_EQ(platform::WinExec(kavelto::testing::RecorderPath().string(), platform::SW_SHOWNORMAL),
            platform::kPathNotFound);
}

// Write documents always open: write.exe is Kavelto's own stand-in, found in the
// program's folder when that is not on the PATH.
TEST_F(WinExecTest, WriteIsTheStandInBesideTheProgram) {
  // FindProgram only looks the name up and starts nothing. Error 0 means found, and the first
  // leading word is the host program to run.
  const auto lookup = platform::FindProgram("write.exe");
  ASSERT_EQ(lookup.error, 0u);
  ASSERT_FALSE(lookup.leadingWords.empty());
  EXPECT_EQ(fs::path(lookup.leadingWords[0]), kavelto::testing::BuiltProgramPath("kavelto-write"));
}

TEST_F(WinExecTest, AFreshWindowsDirectoryHasAnEditableTable) {
  const fs::path table = windows_.file(std::string(platform::kHostProgramsFile));
  // This first question creates the table, so it has to come before the check that the file
  // exists. The mixed case of the name makes no difference.
  EXPECT_EQ(platform::HostProgramFor("NotePad.exe"), std::vector<std::string>{"xdg-open"});
  ASSERT_TRUE(fs::exists(table));
  for (const char* name : {"pbrush.exe", "winhelp.exe", "hostopen.exe"})
    EXPECT_EQ(platform::HostProgramFor(name), std::vector<std::string>{"xdg-open"}) << name;
  EXPECT_EQ(platform::HostProgramFor("write.exe"), std::vector<std::string>{"kavelto-write"});
  // The unnamed stream replaces the old content and closes at the end of the statement, so the
  // edit is on disk before the next question, which must already follow it.
  std::ofstream(table) << "[Programs]\nnotepad.exe=mousepad --new\n";
  const std::vector<std::string> edited{"mousepad", "--new"};
  EXPECT_EQ(platform::HostProgramFor("notepad.exe"), edited);
}

}  // namespace
