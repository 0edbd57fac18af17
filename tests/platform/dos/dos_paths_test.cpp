/*
 * Checks the translation between DOS paths and host paths, and the file operations that take DOS
 * paths. A path is first completed from the current drive and that drive's own current directory,
 * then matched name by name against the host folder mapped to the drive; HostPathToDos goes back
 * by picking a drive root that contains the path. Drives and current directories are state shared
 * by these calls, so the fixture sets them before each of its tests and puts the current drive and
 * C:'s directory back afterwards. Most expectations therefore depend on Q:\Docs being current.
 */
#include "platform/dos/dos_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/fresh_platform_state.h"
#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;

// A folder tree mapped as drive Q:, with Q: current and Q:\Docs its current
// directory. The current drive and C:'s directory are put back afterwards.
class DosPathsTest : public ::testing::Test {
 protected:
  // The old drive and directory are saved before anything changes them. Q: has to be mapped before
  // ChDrive can select it, and Docs has to exist before ChDir can enter it.
  void SetUp() override {
    savedDrive_ = platform::CurrentDrive();
    savedC_ = platform::CurDir("C");
    fs::create_directories(root() / "Docs");
    fs::create_directories(root() / "Été");
    // Mixed and mixed, and Sub and sub below, differ in case alone, so the temporary folder must
    // lie on a case-sensitive file system. They let the lookup tests see which of two candidates
    // is chosen.
    fs::create_directories(root() / "Mixed");
    fs::create_directories(root() / "mixed");
    fs::create_directories(root() / "Mixed" / "Sub");
    fs::create_directories(root() / "Mixed" / "sub");
    std::ofstream(root() / "Docs" / "Report.TXT") << "report";
    std::ofstream(root() / "Docs" / "notes.txt") << "notes";
    // A failed assertion here skips the test body, which would otherwise run against the wrong
    // drive; TearDown still runs.
    ASSERT_TRUE(platform::MapDrive('Q', root().string()));
    ASSERT_TRUE(platform::ChDrive("Q:"));
    ASSERT_TRUE(platform::ChDir("Q:\\Docs"));
  }
  // The saved directory carries its own drive letter, so ChDir restores C:'s directory whichever
  // drive is current.
  void TearDown() override {
    EXPECT_TRUE(platform::ChDrive(std::string(1, savedDrive_)));
    EXPECT_TRUE(platform::ChDir(savedC_));
  }

  const fs::path& root() const { return folder_.host(); }
  std::string host(const std::string& below) const { return (root() / below).string(); }
  std::string dosOfRoot() const { return platform::HostPathToDos(root().string()); }

 private:
  // Members are built in this order and destroyed in reverse, so fresh_ outlives folder_.
  kavelto::testing::FreshPlatformState fresh_;
  kavelto::testing::TempWindowsDir folder_;
  char savedDrive_ = 'C';
  std::string savedC_;
};

TEST_F(DosPathsTest, FullDosPathResolvesAgainstTheCurrentDriveAndDirectory) {
  // The result is worked out from the text and the current directories, without asking whether the
  // file exists. Names keep their case while the drive letter becomes upper case. "q:x" continues
  // from Q:'s current directory, but "Z:x" starts at the root, as a drive that does not exist has
  // no directory to continue from.
  const struct {
    const char* path;
    const char* full;
  } rows[] = {
      {"x.txt", "Q:\\Docs\\x.txt"},
      {"", "Q:\\Docs"},
      {".", "Q:\\Docs"},
      {"..\\x", "Q:\\x"},
      {"..\\..\\..\\x", "Q:\\x"},  // ".." stops at the root
      {"\\", "Q:\\"},
      {"Q:", "Q:\\Docs"},
      {"q:x", "Q:\\Docs\\x"},
      {"\\a\\.\\b\\\\c\\", "Q:\\a\\b\\c"},
      {"/a/b", "Q:\\a\\b"},
      {"c:\\Windows/System\\..\\Notepad.exe", "C:\\Windows\\Notepad.exe"},
      {"C:\\", "C:\\"},
      {"Z:\\a\\..\\b", "Z:\\b"},  // a drive that does not exist still has a full path
      {"Z:x", "Z:\\x"},
      {"1:\\x", "Q:\\Docs\\1:\\x"},  // not a drive: a relative name
  };
  for (const auto& row : rows) EXPECT_EQ(platform::FullDosPath(row.path), row.full) << row.path;
}

TEST_F(DosPathsTest, DosPathToHostFindsNamesWithoutRegardToCase) {
  // Each name is looked up in the folder found for the one before. For q:\MIXED\sub no folder is
  // spelled MIXED, so Mixed is taken, M coming before m in byte order; below it sub matches
  // exactly. After a name that is not found, the rest is kept as written. The last row passes its
  // length, 6, so that the zero byte is part of the path and does not end it.
  const struct {
    std::string path;
    std::optional<std::string> host;
  } rows[] = {
      {"Q:\\Docs\\Report.TXT", host("Docs/Report.TXT")},
      {"q:\\docs\\report.txt", host("Docs/Report.TXT")},
      {"report.txt", host("Docs/Report.TXT")},
      {"Q:\\DOCS\\NEW.TXT", host("Docs/NEW.TXT")},  // a new name keeps its spelling
      {"q:\\missing\\Sub\\x", host("missing/Sub/x")},
      {"q:/ÉTÉ", host("Été")},                // accented letters too
      {"q:\\mixed", host("mixed")},           // the exact spelling first
      {"q:\\MIXED", host("Mixed")},           // else the first in byte order
      {"q:\\MIXED\\sub", host("Mixed/sub")},  // the same below a folder found so
      {"q:\\MIXED\\SUB", host("Mixed/Sub")},
      {"Q:\\", root().string()},
      {"Q:", host("Docs")},
      {"C:\\", "/"},
      {"Z:\\x", std::nullopt},
      {std::string("Q:\\a\0b", 6), std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(platform::DosPathToHost(row.path), row.host) << row.path;
}

TEST_F(DosPathsTest, HostPathToDosUsesTheDeepestDriveRoot) {
  // P: lies inside Q:, which lies inside C:, so Docs/Inner/x is below three roots and the deepest
  // must win. The row ending in "extra" begins with the same characters as Q:'s root without being
  // below it: roots have to match whole names. Dots are resolved before the match, so "../y"
  // leaves Q: and falls to C:.
  ASSERT_TRUE(platform::MapDrive('P', host("Docs/Inner/")));
  const struct {
    std::string host;
    std::string dos;
  } rows[] = {
      {"/", "C:\\"},
      {"/home/anna/list.stp", "C:\\home\\anna\\list.stp"},
      {"/a/./b/../c/", "C:\\a\\c"},
      {root().string(), "Q:\\"},
      {root().string() + "/", "Q:\\"},
      {host("Docs/x"), "Q:\\Docs\\x"},
      {host("Docs/Inner/x"), "P:\\x"},
      {host("Docs/Inner"), "P:\\"},
      {root().string() + "extra", platform::FullDosPath("C:" + root().string() + "extra")},
      {host("../y"), platform::FullDosPath("C:" + root().parent_path().string() + "/y")},
  };
  for (const auto& row : rows) EXPECT_EQ(platform::HostPathToDos(row.host), row.dos) << row.host;
  // A relative host path is taken from the host's working directory.
  EXPECT_EQ(platform::HostPathToDos("rel/x"),
            platform::FullDosPath("C:" + fs::current_path().string() + "/rel/x"));
}

// A host name holding a backslash would read as two names in DOS, and so name
// another file (/tmp/x\..\..\etc is not C:\etc): no DOS path stands for it.
TEST_F(DosPathsTest, AHostNameWithABackslashHasNoDosPath) {
  // The name returned is the whole host name between two slashes, backslashes included, and not
  // the part up to the first backslash.
  const struct {
    std::string host;
    std::optional<std::string> name;
  } rows[] = {
      {"/tmp/x\\..\\..\\etc", "x\\..\\..\\etc"},   {"/tmp/x\\..\\..\\etc/passwd", "x\\..\\..\\etc"},
      {"/home/anna/win\\dir/win.ini", "win\\dir"}, {"/a\\", "a\\"},
      {"/home/anna/list.stp", std::nullopt},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(platform::NameNoDosPathCanHold(row.host), row.name) << row.host;
    if (row.name) {
      // An empty text marks the refusal, so a caller has to test for it before using the result as
      // a path, since an empty DOS path completes to the current directory.
      EXPECT_EQ(platform::HostPathToDos(row.host), "") << row.host;
    }
  }
}

TEST_F(DosPathsTest, DrivesAndTheirCurrentDirectories) {
  EXPECT_EQ(platform::CurrentDrive(), 'Q');
  EXPECT_EQ(platform::DriveRoot('q'), root().string());
  EXPECT_EQ(platform::DriveRoot('C'), "/");
  EXPECT_EQ(platform::DriveRoot('Z'), std::nullopt);

  // ChDir keeps the host's spelling and changes only its own drive.
  EXPECT_TRUE(platform::ChDrive("c"));
  // Naming Q: here moves Q:'s directory while C: stays the current drive; the next two lines check
  // both halves.
  EXPECT_TRUE(platform::ChDir("q:\\ÉTÉ"));
  EXPECT_EQ(platform::CurrentDrive(), 'C');
  EXPECT_EQ(platform::CurDir("Q:"), "Q:\\Été");
  EXPECT_EQ(platform::FullDosPath("q:x"), "Q:\\Été\\x");
  // ChDrive uses the drive at the front and ignores what follows the colon, so the folder need not
  // exist. "QQ" below is refused because its second character is no colon.
  EXPECT_TRUE(platform::ChDrive("Q:\\anything"));
  EXPECT_EQ(platform::CurDir(), "Q:\\Été");
  EXPECT_TRUE(platform::ChDir(".."));
  EXPECT_EQ(platform::CurDir(), "Q:\\");

  // Failures leave drive and directory as they were.
  for (const char* bad : {"", "Z:", "1", "QQ", "::"}) EXPECT_FALSE(platform::ChDrive(bad)) << bad;
  // In order: no path, a file instead of a folder, a folder that does not exist, and a drive that
  // is not mapped.
  for (const char* bad : {"", "q:\\docs\\notes.txt", "q:\\nowhere", "Z:\\"})
    EXPECT_FALSE(platform::ChDir(bad)) << bad;
  EXPECT_EQ(platform::CurrentDrive(), 'Q');
  EXPECT_EQ(platform::CurDir(), "Q:\\");
  EXPECT_EQ(platform::CurDir("Z"), "");

  // A drive whose folder is missing is not ready.
  EXPECT_TRUE(platform::MapDrive('R', host("gone")));
  // MapDrive accepts the missing folder and ChDrive is the call that fails. CurDir still answers
  // with the root of R:, whereas the unmapped Z: gives an empty text.
  EXPECT_FALSE(platform::ChDrive("R:"));
  EXPECT_EQ(platform::CurrentDrive(), 'Q');
  EXPECT_EQ(platform::CurDir("R"), "R:\\");
  // A drive needs a letter and an absolute host folder; a relative one would change its meaning
  // with the host's working directory.
  EXPECT_FALSE(platform::MapDrive('1', "/tmp"));
  EXPECT_FALSE(platform::MapDrive('S', "relative/folder"));
}

TEST_F(DosPathsTest, DriveLettersListTheDrivesInOrder) {
  // D: is mapped after Q: but listed before it, so the order is that of the letters and not of the
  // mapping. Two drives may share one folder.
  ASSERT_TRUE(platform::MapDrive('D', root().string()));
  EXPECT_EQ(platform::DriveLetters(), "CDQ");
}

TEST_F(DosPathsTest, DriveCStartsAtTheHostWorkingDirectory) {
  // SetUp moves only Q:'s directory, so C: still has the one it started with.
  EXPECT_EQ(platform::CurDir("C"), platform::HostPathToDos(fs::current_path().string()));
}

TEST_F(DosPathsTest, FileOperations) {
  ASSERT_EQ(mkfifo(host("pipe").c_str(), 0600), 0);
  using std::errc;
  // An empty readError means success, so it goes with readable being true. The pipe counts as a
  // file, since FileExists is not limited to regular files. The empty path names nothing here,
  // although FullDosPath completes it to Q:\Docs.
  const struct {
    const char* path;
    bool directory;
    bool file;
    bool readable;
    std::error_code readError;
  } rows[] = {
      {"q:\\DOCS", true, false, false, make_error_code(errc::is_a_directory)},
      {"Q:\\", true, false, false, make_error_code(errc::is_a_directory)},
      {"report.TXT", false, true, true, {}},
      {"q:/docs/NOTES.txt", false, true, true, {}},
      {"q:\\pipe", false, true, true, {}},  // opened without waiting for a writer
      {"q:\\nothing", false, false, false, make_error_code(errc::no_such_file_or_directory)},
      {"", false, false, false, make_error_code(errc::no_such_file_or_directory)},
      {"Z:\\x", false, false, false, make_error_code(errc::no_such_file_or_directory)},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(platform::DirectoryExists(row.path), row.directory) << row.path;
    EXPECT_EQ(platform::FileExists(row.path), row.file) << row.path;
    EXPECT_EQ(platform::CanOpenForReading(row.path), row.readable) << row.path;
    EXPECT_EQ(platform::OpenForReadingError(row.path), row.readError) << row.path;
  }
  if (geteuid() != 0) {  // root may read anything
    // Taking away the permissions stops the file from being opened but not from being found,
    // because finding it depends on the folder's permissions.
    fs::permissions(host("Docs/notes.txt"), fs::perms::none);
    EXPECT_FALSE(platform::CanOpenForReading("q:\\docs\\notes.txt"));
    EXPECT_EQ(platform::OpenForReadingError("q:\\docs\\notes.txt"), make_error_code(errc::permission_denied));
    EXPECT_TRUE(platform::FileExists("q:\\docs\\notes.txt"));
  }
}

TEST_F(DosPathsTest, MkDirMakesOneLevel) {
  EXPECT_TRUE(platform::MkDir("q:\\docs\\Sub"));
  EXPECT_TRUE(fs::is_directory(host("Docs/Sub")));
  // The lookup without regard to case finds Sub, so no second folder appears beside it on the
  // host.
  EXPECT_FALSE(platform::MkDir("q:\\docs\\SUB"));  // exists, in another case
  EXPECT_TRUE(platform::MkDir("Fresh"));           // relative to Q:\Docs
  EXPECT_TRUE(fs::is_directory(host("Docs/Fresh")));
  // The parents Q:\a and Q:\a\b are missing, so the call fails, and it must not leave the first of
  // them behind.
  EXPECT_FALSE(platform::MkDir("q:\\a\\b\\c"));
  EXPECT_FALSE(fs::exists(host("a")));
  EXPECT_FALSE(platform::MkDir(""));
  EXPECT_FALSE(platform::MkDir("Z:\\x"));
}

TEST_F(DosPathsTest, DeleteFileDeletesFilesOnly) {
  // DeleteFile returns an error code, which is false on success: EXPECT_FALSE here means that the
  // file was deleted.
  EXPECT_FALSE(platform::DeleteFile("q:\\docs\\NOTES.TXT"));
  EXPECT_FALSE(fs::exists(host("Docs/notes.txt")));
  EXPECT_EQ(platform::DeleteFile("q:\\docs\\notes.txt"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(platform::DeleteFile("q:\\docs"), std::errc::is_a_directory);
  EXPECT_TRUE(fs::is_directory(host("Docs")));
  EXPECT_EQ(platform::DeleteFile(""), std::errc::no_such_file_or_directory);
  EXPECT_TRUE(fs::exists(host("Docs/Report.TXT")));
}

// A file without any write bit is read-only, as on DOS: it is kept, for root too.
TEST_F(DosPathsTest, DeleteFileRefusesAWriteProtectedFile) {
  // On Unix, removing a file depends on the write permission of its folder and not on its own, so
  // a bare unlink would succeed here. DeleteFile has to look at the file's write bits itself.
  fs::permissions(host("Docs/Report.TXT"), fs::perms::owner_read | fs::perms::others_read);
  EXPECT_EQ(platform::DeleteFile("q:\\docs\\report.txt"), std::errc::permission_denied);
  EXPECT_TRUE(fs::exists(host("Docs/Report.TXT")));
  // One write bit, the owner's, is enough to make the file deletable again.
  fs::permissions(host("Docs/Report.TXT"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(platform::DeleteFile("q:\\docs\\report.txt"));
  EXPECT_FALSE(fs::exists(host("Docs/Report.TXT")));
}

TEST(DosPaths, ExecutableDirectoryHoldsThisTest) {
  const std::string directory = platform::ExecutableDirectory();
  ASSERT_FALSE(directory.empty());
  // The directory comes without a closing backslash, so one is added here. The check relies on the
  // test program being named dos_paths_test; renaming it in the build makes this fail.
  EXPECT_TRUE(platform::FileExists(directory + "\\dos_paths_test")) << directory;
}

}  // namespace
