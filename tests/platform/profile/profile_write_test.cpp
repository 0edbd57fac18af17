// Conformance of WritePrivateProfileString: rows of file before, call, and the
// file's bytes after.
#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>
#include <utility>

#include "platform/dos/dos_paths.h"
#include "platform/profile/profile.h"
#include "platform/system/windows_directory.h"
#include "tests/platform/profile/profile_test_files.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/unprivileged_run.h"

namespace {

using kavelto::testing::ReadBytes;
using kavelto::testing::RunAsUnprivileged;
using kavelto::testing::TempWindowsDir;
using kavelto::testing::Utf16Bytes;
using kavelto::testing::WriteBytes;
using namespace std::string_literals;

// One row serves both as a single write and as the starting point for the tests that write several
// keys. The optionals keep a missing file apart from an empty one: nullopt in `before` means the
// call has to create the file, while "" means it finds one of zero bytes.
struct WriteCase {
  const char* what;
  std::optional<std::string> before;  // nullopt: no file
  std::string section;
  std::string key;
  std::string value;
  std::optional<std::string> after;  // nullopt: still no file
  // Rows that expect success leave this out. Rows that expect a refusal set it to false and repeat
  // `before` in `after`, since a refused call must change nothing.
  bool written = true;
};

// Four tests run over this table, so a new row also has to hold when further keys are written to
// its section. Two rules are easy to miss. A new key goes after the last key line, not at the end
// of the section: with "k=1", "; note" and a blank line, j=2 lands right after k=1. An added line
// takes the ending of the file's first line, so "[A]\nk=1\r\n" gains "j=2\n" although the line
// before it ends in CRLF.
const WriteCase kWriteCases[] = {
    {"a new file gets CRLF line endings", std::nullopt, "A", "k", "v", "[A]\r\nk=v\r\n"},
    {"an empty file is filled like a new one", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
    {"a new section goes straight after the last line", "[App2]\r\nkey4=string4\r\n", "App3", "key5",
     "string5", "[App2]\r\nkey4=string4\r\n[App3]\r\nkey5=string5\r\n"},
    {"a blank last line stays, and no second one is added", "[A]\nk=1\n\n", "B", "j", "2",
     "[A]\nk=1\n\n[B]\nj=2\n"},
    {"a last line without newline gets one first", "[A]\nk=1", "B", "j", "2", "[A]\nk=1\n[B]\nj=2\n"},
    {"a last line ending in CR alone is ended", "[A]\rk=1\r", "B", "j", "2", "[A]\rk=1\r[B]\rj=2\r"},
    {"a new key goes after the last key of its section", "[A]\nk=1\n; note\n\n[B]\nx=1\n", "A", "j", "2",
     "[A]\nk=1\nj=2\n; note\n\n[B]\nx=1\n"},
    {"a new key in a section without keys follows the header", "[A]\n; c\n[B]\n", "A", "k", "1",
     "[A]\nk=1\n; c\n[B]\n"},
    {"a header on the last line without newline", "[A]", "A", "k", "1", "[A]\r\nk=1\r\n"},
    {"a last key line without newline", "[A]\nx=1", "A", "k", "2", "[A]\nx=1\nk=2\n"},
    {"a value is replaced in place, keeping the key's spelling", "[A]\r\n  Key = old \r\nz=1\r\n", "a", "KEY",
     "new", "[A]\r\nKey=new\r\nz=1\r\n"},
    {"the first of duplicate keys is replaced", "[A]\nk=1\nk=2\n", "A", "k", "9", "[A]\nk=9\nk=2\n"},
    {"writes go to the first matching section", "[A]\nk=1\n[a]\nj=2\n", "A", "j", "3",
     "[A]\nk=1\nj=3\n[a]\nj=2\n"},
    {"names are written without surrounding blanks", std::nullopt, " A ", " k ", "v", "[A]\r\nk=v\r\n"},
    {"every other line is kept byte for byte",
     "top = 1\r\n; c \r\n[A]\r\n  x = 1 \r\nk=caf\xE9\r\n\r\n[B]\r\n", "A", "new", "2",
     "top = 1\r\n; c \r\n[A]\r\n  x = 1 \r\nk=caf\xE9\r\nnew=2\r\n\r\n[B]\r\n"},
    {"a CR-only file keeps its line ending", "[A]\rk=1\r", "A", "j", "2", "[A]\rk=1\rj=2\r"},
    {"an LF file keeps its line ending", "[A]\nk=1\n", "B", "j", "2", "[A]\nk=1\n[B]\nj=2\n"},
    {"the line ending of the first line counts", "[A]\nk=1\r\n", "A", "j", "2", "[A]\nk=1\r\nj=2\n"},
    {"a Windows-1252 key line is rewritten in UTF-8", "[A]\nCl\xE9=caf\xE9\n", "A", "clé", "thé",
     "[A]\nClé=thé\n"},
    {"a byte order mark stays", "\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k", "2", "\xEF\xBB\xBF[A]\r\nk=2\r\n"},
    {"an unchanged value leaves the file as it is", "[A]\nk = 1 ; x\n", "A", "k", "1 ; x",
     "[A]\nk = 1 ; x\n"},
    {"an empty value", std::nullopt, "A", "k", "", "[A]\r\nk=\r\n"},
    {"one blank is quoted so that it reads back", std::nullopt, "A", "k", " ", "[A]\r\nk=\" \"\r\n"},
    {"blanks only are quoted", std::nullopt, "A", "k", " \t ", "[A]\r\nk=\" \t \"\r\n"},
    {"a value in double quotes gets one more pair", std::nullopt, "A", "k", "\"x\"",
     "[A]\r\nk=\"\"x\"\"\r\n"},
    {"a value in single quotes gets double quotes", std::nullopt, "A", "k", "'x'", "[A]\r\nk=\"'x'\"\r\n"},
    {"CR and LF in a value become blanks", std::nullopt, "A", "k", "a\r\nb\rc\n[B]",
     "[A]\r\nk=a  b c [B]\r\n"},
    {"a section name with ] is refused", std::nullopt, "a]b", "k", "v", std::nullopt, false},
    {"a section name with = is refused", "[A]\r\n", "a=b", "k", "v", "[A]\r\n", false},
    {"a section name with LF is refused", std::nullopt, "a\nb", "k", "v", std::nullopt, false},
    {"a section name with CR is refused", std::nullopt, "a\rb", "k", "v", std::nullopt, false},
    {"a section name starting with [ is refused", std::nullopt, " [a", "k", "v", std::nullopt, false},
    {"a section name starting with ; is refused", std::nullopt, ";a", "k", "v", std::nullopt, false},
    {"a key name with = is refused", std::nullopt, "A", "k=1", "v", std::nullopt, false},
    {"a key name with ] is refused", std::nullopt, "A", "k]", "v", std::nullopt, false},
    {"a key name with LF is refused", std::nullopt, "A", "k\n[B]", "v", std::nullopt, false},
    {"a key name starting with [ is refused", std::nullopt, "A", "[k", "v", std::nullopt, false},
    {"a key name starting with ; is refused", std::nullopt, "A", "\t;k", "v", std::nullopt, false},
    {"an empty key name is refused", std::nullopt, "A", " ", "v", std::nullopt, false},
};

// Runs every row as a first write, into a file that this test has not read through the profile
// functions.
TEST(WritePrivateProfileString, FollowsTheProfileWritingRules) {
  TempWindowsDir windows;
  int row = 0;
  for (const WriteCase& c : kWriteCases) {
    // A separate file per row keeps one row's bytes, and anything remembered about its file, out
    // of the next.
    const std::string name = "write" + std::to_string(row++) + ".ini";
    // Rows with nullopt skip this, so the file is really absent when the call is made.
    if (c.before) WriteBytes(windows.file(name), *c.before);
    EXPECT_EQ(platform::WritePrivateProfileString(c.section, c.key, c.value, name), c.written) << c.what;
    // Comparing optionals also covers the file's existence: a refused row with nullopt on both
    // sides fails if the call leaves even an empty file behind.
    EXPECT_EQ(ReadBytes(windows.file(name)), c.after) << c.what;
  }
}

// A write into a file the process has just read starts from its kept copy
// rather than reading it again; the bytes written are the same either way.
TEST(WritePrivateProfileString, WritesTheSameIntoAFileJustRead) {
  TempWindowsDir windows;
  int row = 0;
  for (const WriteCase& c : kWriteCases) {
    // Without a file there is nothing to read beforehand, and the test above already covers that
    // case.
    if (!c.before) continue;
    const std::string name = "read" + std::to_string(row++) + ".ini";
    WriteBytes(windows.file(name), *c.before);
    // The result is dropped on purpose. The call is here only so that the file has been read
    // before the write, and a section or key that is missing at this point is fine.
    platform::GetPrivateProfileString(c.section, c.key, "", 255, name);
    EXPECT_EQ(platform::WritePrivateProfileString(c.section, c.key, c.value, name), c.written) << c.what;
    EXPECT_EQ(ReadBytes(windows.file(name)), c.after) << c.what;
  }
}

// Writes one after the other change the copy kept of the file in place, with
// reads between them; each must leave the same bytes, and read back the same,
// as a write into a file never read before.
TEST(WritePrivateProfileString, WritesInARowLayOutAsWritesIntoAFileReadAfresh) {
  TempWindowsDir windows;
  int row = 0;
  for (const WriteCase& c : kWriteCases) {
    // Refused rows are left out because the writes below must all succeed.
    if (!c.before || !c.written) continue;
    const std::string kept = "kept" + std::to_string(row++) + ".ini";
    WriteBytes(windows.file(kept), *c.before);
    // Holds the bytes the file should have after the steps so far. It starts as the row's content
    // and moves on with each step.
    std::string reference = *c.before;
    // The row's key grows, shrinks and then takes a byte that is not valid UTF-8, while a second
    // key is added in between and emptied at the end. Lines after the changed one therefore have
    // to move both ways, and a stale position in the kept copy would show up as wrong bytes or a
    // wrong value.
    const std::pair<std::string, std::string> writes[] = {
        {c.key, c.value},   {c.key, "a value much longer than the one before"},
        {c.key, "s"},       {"later", "a key after it"},
        {c.key, "caf\xE9"}, {"later", ""},
    };
    int step = 0;
    for (const auto& [key, value] : writes) {
      ASSERT_TRUE(platform::WritePrivateProfileString(c.section, key, value, kept)) << c.what;
      // A new name at each step, such as kept0.ini.step3, gives a file that has never been read.
      // It is filled with the result of the step before, so both files face the same write from
      // the same content.
      const std::string afresh = kept + ".step" + std::to_string(step++);
      WriteBytes(windows.file(afresh), reference);
      ASSERT_TRUE(platform::WritePrivateProfileString(c.section, key, value, afresh)) << c.what;
      reference = ReadBytes(windows.file(afresh)).value_or("");
      // Stops the test at the first difference, because later steps build on these bytes and would
      // only repeat the failure.
      ASSERT_EQ(ReadBytes(windows.file(kept)), reference) << c.what << ", " << key;
      // Reads back the keys of the whole list, including ones not written yet: after the first
      // step "later" is still missing and both files must give "Erreur". That default also tells a
      // missing key from one whose value is empty, as "later" is after the last step. These reads
      // are also what comes between one write to the kept file and the next.
      for (const auto& [readKey, unused] : writes) {
        EXPECT_EQ(platform::GetPrivateProfileString(c.section, readKey, "Erreur", 255, kept),
                  platform::GetPrivateProfileString(c.section, readKey, "Erreur", 255, afresh))
            << c.what << ", " << readKey;
      }
    }
  }
}

// Keys written at once lay the file out as the same writes one after the other.
TEST(WritePrivateProfileKeys, LayOutTheFileAsWritesInTurnWould) {
  TempWindowsDir windows;
  int row = 0;
  for (const WriteCase& c : kWriteCases) {
    if (!c.written) continue;
    const std::string atOnce = "once" + std::to_string(row) + ".ini";
    // The counter moves on only here, so both names of a pair carry the same number.
    const std::string inTurn = "turn" + std::to_string(row++) + ".ini";
    if (c.before) {
      WriteBytes(windows.file(atOnce), *c.before);
      WriteBytes(windows.file(inTurn), *c.before);
    }
    // The list repeats keys on purpose. The row's key comes back with another value, so the later
    // one must win while its line stays where the first write put it; "second" comes back
    // unchanged; and " 3 " has blanks at both ends that must be treated alike on both paths.
    const platform::ProfileKeyValue writes[] = {
        {c.key, c.value}, {"second", "2"}, {c.key, "again"}, {"second", "2"}, {"THIRD", " 3 "}};
    // The result is an error that tests false on success, the opposite of the bool that
    // WritePrivateProfileString returns.
    ASSERT_FALSE(platform::WritePrivateProfileKeys(c.section, writes, atOnce)) << c.what;
    for (const auto& write : writes)
      ASSERT_TRUE(platform::WritePrivateProfileString(c.section, write.key, write.value, inTurn)) << c.what;
    EXPECT_EQ(ReadBytes(windows.file(atOnce)), ReadBytes(windows.file(inTurn))) << c.what;
  }
}

// The call is all or nothing: one bad name stops the good pairs that come with it.
TEST(WritePrivateProfileKeys, WriteNothingWhenANameWouldBreakTheFile) {
  TempWindowsDir windows;
  WriteBytes(windows.file("f.ini"), "[A]\r\nk=1\r\n");
  // The valid pair comes first, so an implementation that checked names while writing would
  // already have changed k to 2 by the time it met "j=".
  const platform::ProfileKeyValue badKey[] = {{"k", "2"}, {"j=", "3"}};
  EXPECT_EQ(platform::WritePrivateProfileKeys("A", badKey, "f.ini"), std::errc::invalid_argument);
  const platform::ProfileKeyValue good[] = {{"k", "2"}};
  EXPECT_EQ(platform::WritePrivateProfileKeys("A]", good, "f.ini"), std::errc::invalid_argument);
  EXPECT_EQ(ReadBytes(windows.file("f.ini")), "[A]\r\nk=1\r\n");
  // An empty list counts as success, not as an error, although no file comes of it.
  EXPECT_FALSE(platform::WritePrivateProfileKeys("A", {}, "new.ini"));
  EXPECT_FALSE(std::filesystem::exists(windows.file("new.ini"))) << "no keys make no file";
}

// Values that reading would change are mended so that what is written reads
// back exactly, blanks around it included.
TEST(WritePrivateProfileString, ValuesReadBackAsWritten) {
  TempWindowsDir windows;
  // `read` differs from `written` only for the value with a line break, which cannot stay on one
  // line and comes back as a blank: "a\nb" reads as "a b".
  const struct {
    std::string written;
    std::string read;
  } cases[] = {
      {"", ""},           {" ", " "},     {"   ", "   "},
      {"\"x\"", "\"x\""}, {"'x'", "'x'"}, {" \"x\" ", " \"x\" "},
      {"a = b", "a = b"}, {";x", ";x"},   {"[x]", "[x]"},
      {"é ü", "é ü"},     {" 5", " 5"},   {"x ", "x "},
      {"a\nb", "a b"},
  };
  for (const auto& c : cases) {
    // Every case writes the same key of the same file, so each value also replaces the one before
    // it, quoted or not.
    ASSERT_TRUE(platform::WritePrivateProfileString("A", "k", c.written, "f.ini"));
    // With "Erreur" as the default, the empty value in the first case cannot be mistaken for a key
    // that was not found.
    EXPECT_EQ(platform::GetPrivateProfileString("A", "k", "Erreur", 255, "f.ini"), c.read)
        << '[' << c.written << ']';
  }
}

// A bare name is a file of the Windows directory; a DOS path names any file,
// found without regard to case as the program's lower-cased names need.
TEST(WritePrivateProfileString, FindsFilesByDosPathsAndBareNames) {
  TempWindowsDir windows;
  WriteBytes(windows.file("list.stp"), "[A]\r\n");
  // The path is spelled in upper case while the file on disk is in lower case, so the write has to
  // find the existing file by its name without regard to case.
  const std::string dosPath = platform::HostPathToDos(windows.file("LIST.STP").string());
  ASSERT_TRUE(platform::WritePrivateProfileString("A", "k", "1", dosPath));
  EXPECT_EQ(ReadBytes(windows.file("list.stp")), "[A]\r\nk=1\r\n");
  // Checks that no second file appeared beside the first. This only means something on a file
  // system that tells the two spellings apart.
  EXPECT_FALSE(std::filesystem::exists(windows.file("LIST.STP")));
  EXPECT_EQ(platform::GetPrivateProfileString("A", "k", "", 255, "List.Stp"), "1");
  const std::string fullName = platform::GetWindowsDirectory() + "\\list.stp";
  EXPECT_EQ(platform::GetPrivateProfileString("A", "k", "", 255, fullName), "1");
}

TEST(WritePrivateProfileString, FailsWhereTheFileCannotBeWritten) {
  TempWindowsDir windows;
  EXPECT_FALSE(platform::WritePrivateProfileString("A", "k", "v", "no-such-folder\\f.ini"));
  // A folder that bears the file's name can be found but not written as a file.
  std::filesystem::create_directory(windows.file("folder.ini"));
  EXPECT_FALSE(platform::WritePrivateProfileString("A", "k", "v", "folder.ini"));
}

TEST(WritePrivateProfileString, LeavesAFileItCannotReadAlone) {
  TempWindowsDir windows;
  // The superuser is not held back by permission bits, so the refusal can only be seen from an
  // unprivileged run.
  RunAsUnprivileged(windows.host(), [&] {
    WriteBytes(windows.file("locked.ini"), "[A]\r\nk=1\r\n");
    // The file can be written but not read. A writer that took the failed read for an empty file
    // would succeed here and lose k=1.
    std::filesystem::permissions(windows.file("locked.ini"), std::filesystem::perms::owner_write);
    EXPECT_FALSE(platform::WritePrivateProfileString("A", "j", "2", "locked.ini"));
    // Reading has to be allowed again before the check, or ReadBytes would return nullopt.
    std::filesystem::permissions(windows.file("locked.ini"), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(windows.file("locked.ini")), "[A]\r\nk=1\r\n");
  });
}

TEST(WritePrivateProfileString, RefusesAWriteProtectedFile) {
  TempWindowsDir windows;
  RunAsUnprivileged(windows.host(), [&] {
    WriteBytes(windows.file("locked.ini"), "[A]\r\nk=1\r\n");
    std::filesystem::permissions(windows.file("locked.ini"), std::filesystem::perms::owner_read);
    EXPECT_FALSE(platform::WritePrivateProfileString("A", "k", "2", "locked.ini"));
    // The same refusal for a whole file: Write only collects the key and succeeds, and the error
    // comes out at Commit.
    platform::FreshProfileFile fresh("locked.ini");
    ASSERT_TRUE(fresh.Write("A", "k", "3"));
    EXPECT_EQ(fresh.Commit(), std::errc::permission_denied);
    EXPECT_EQ(ReadBytes(windows.file("locked.ini")), "[A]\r\nk=1\r\n");
  });
}

TEST(WritePrivateProfileString, KeepsPermissionsAndMakesNewFilesPrivate) {
  TempWindowsDir windows;
  using std::filesystem::perms;
  ASSERT_TRUE(platform::WritePrivateProfileString("A", "k", "1", "new.ini"));
  // The permissions must match exactly, so read access for the group or others, which a plainly
  // created file often gets, fails the test.
  EXPECT_EQ(std::filesystem::status(windows.file("new.ini")).permissions(),
            perms::owner_read | perms::owner_write);

  WriteBytes(windows.file("shared.ini"), "[A]\r\n");
  // Wider than what a new file gets, so a rewrite that gave the file the permissions of a new one
  // would be noticed.
  const perms shared = perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
  std::filesystem::permissions(windows.file("shared.ini"), shared);
  ASSERT_TRUE(platform::WritePrivateProfileString("A", "k", "1", "shared.ini"));
  EXPECT_EQ(std::filesystem::status(windows.file("shared.ini")).permissions(), shared);
}

TEST(WritePrivateProfileString, WritesThroughASymbolicLink) {
  TempWindowsDir windows;
  WriteBytes(windows.file("real.ini"), "[A]\r\n");
  std::filesystem::create_symlink(windows.file("real.ini"), windows.file("link.ini"));
  ASSERT_TRUE(platform::WritePrivateProfileString("A", "k", "1", "link.ini"));
  // is_symlink looks at the link itself. A write that put a regular file in the link's place would
  // fail here and leave real.ini without the key.
  EXPECT_TRUE(std::filesystem::is_symlink(windows.file("link.ini")));
  EXPECT_EQ(ReadBytes(windows.file("real.ini")), "[A]\r\nk=1\r\n");
}

// A link that points nowhere is not replaced by a file of its own, by a write
// of a key or of a whole file, and nothing is made where it points.
TEST(WritePrivateProfileString, RefusesASymbolicLinkThatPointsNowhere) {
  TempWindowsDir windows;
  std::filesystem::create_symlink(windows.file("gone.ini"), windows.file("link.ini"));
  EXPECT_FALSE(platform::WritePrivateProfileString("A", "k", "1", "link.ini"));
  platform::FreshProfileFile fresh("link.ini");
  // Collecting the key succeeds even though the link leads nowhere; the target matters only at
  // Commit.
  ASSERT_TRUE(fresh.Write("A", "k", "1"));
  EXPECT_EQ(fresh.Commit(), std::errc::no_link);
  EXPECT_TRUE(std::filesystem::is_symlink(windows.file("link.ini")));
  // exists follows links, so it is asked about the target's own name, while the link is checked
  // with is_symlink above.
  EXPECT_FALSE(std::filesystem::exists(windows.file("gone.ini")));
}

// A UTF-16 file stays UTF-16 in its byte order, with its byte order mark, as
// Windows writes into a "Unicode" file; one whose text would not read back to
// its bytes is not written at all.
TEST(WritePrivateProfileString, KeepsAUtf16FileInUtf16) {
  TempWindowsDir windows;
  for (const std::endian order : {std::endian::little, std::endian::big}) {
    // The note holds a character outside the basic plane, which takes two UTF-16 code units, so
    // the untouched line also shows that surrogate pairs survive the rewrite in either byte order.
    WriteBytes(windows.file("f.ini"), Utf16Bytes(u"\uFEFF[A]\r\nk=1\r\n; note 𝄞\r\n", order));
    ASSERT_TRUE(platform::WritePrivateProfileString("A", "k", "été", "f.ini"));
    ASSERT_TRUE(platform::WritePrivateProfileString("B", "j", "caf\xE9", "f.ini"));  // Windows-1252
    EXPECT_EQ(ReadBytes(windows.file("f.ini")),
              Utf16Bytes(u"\uFEFF[A]\r\nk=été\r\n; note 𝄞\r\n[B]\r\nj=café\r\n", order));
    EXPECT_EQ(platform::GetPrivateProfileString("a", "K", "", 255, "f.ini"), "été");

    // The text before it has an even number of bytes, so the extra one is half a code unit. No
    // decoded text could give it back, and a rewrite would lose it.
    const std::string lone = Utf16Bytes(u"\uFEFF[A]\r\nk=1\r\n", order) + "\xD8"s;  // a last odd byte
    WriteBytes(windows.file("odd.ini"), lone);
    EXPECT_FALSE(platform::WritePrivateProfileString("A", "k", "2", "odd.ini"));
    EXPECT_EQ(ReadBytes(windows.file("odd.ini")), lone);
  }
}

TEST(WritePrivateProfileString, ReadsTheNewValueRightAfterTheWrite) {
  TempWindowsDir windows;
  WriteBytes(windows.file("f.ini"), "[A]\r\nk=1\r\n");
  // This first read matters: it lets the profile code keep a copy of the file, and a write that
  // left that copy alone would make the last read return "1".
  ASSERT_EQ(platform::GetPrivateProfileString("A", "k", "", 255, "f.ini"), "1");
  ASSERT_TRUE(platform::WritePrivateProfileString("A", "k", "2", "f.ini"));
  EXPECT_EQ(platform::GetPrivateProfileString("A", "k", "", 255, "f.ini"), "2");
}

}  // namespace
