// Conformance of GetPrivateProfileString: rows of file content, call and result.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile/profile.h"
#include "tests/platform/profile/profile_test_files.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_windows_dir.h"

namespace {

using kavelto::testing::TempWindowsDir;
using kavelto::testing::Utf16Bytes;
using kavelto::testing::WriteBytes;
using namespace std::string_literals;

// One row: the bytes of the file, the arguments of the call and the text it must return. The
// members with defaults come last so that a row names them only when it tests them.
struct ReadCase {
  const char* what;
  // An empty string is not the same as nullopt: it makes a file of no bytes.
  std::optional<std::string> file;  // nullopt: no file
  std::string section;
  std::string key;
  std::string expected;
  // No file in the table holds this word, so a result of "Erreur" shows that the lookup found
  // nothing.
  std::string defaultValue = "Erreur";
  // Counts characters and includes one place for a terminator: size 4 returns at most three, so
  // "abcdef" reads as "abc".
  std::size_t size = 255;
};

// Plain accented text here is UTF-8, while an escape such as \xE9 is one raw byte, which is how a
// row mixes encodings within a file. Expected texts are UTF-8 whatever the file holds. The cut
// shows the difference between characters and bytes: "éèà" with size 3 gives "éè", two characters
// but four bytes. Rows about lines that are no key ask for the very name a careless parser would
// file, such as ";k" or the empty name.
const ReadCase kReadCases[] = {
    {"names match without regard to case", "[Trellon]\r\nConfirmDelete=1\r\n", "TRELLON", "confirmdelete",
     "1"},
    {"accented names match without regard to case", "[Réglages]\r\nClé=x\r\n", "RÉGLAGES", "clÉ", "x"},
    {"blanks around names and value in the file", "[ Trellon ]\r\n  Key \t=  value \t\r\n", "Trellon", "Key",
     "value"},
    {"blanks around the names passed", "[Trellon]\r\nKey=v\r\n", "  Trellon ", "\tKey ", "v"},
    {"inner blanks of a name count", "[Working  Directory]\r\nFile0=x\r\n", "Working Directory", "File0",
     "Erreur"},
    {"a longer key is another key", "[A]\r\nFile10=x\r\n", "A", "File1", "Erreur"},
    {"first matching section wins", "[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n", "A", "k", "1"},
    {"a later duplicate section is not read", "[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n", "A", "j", "Erreur"},
    {"first matching key wins", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
    {"keys before the first section belong to none", "k=1\r\n[A]\r\n", "A", "k", "Erreur"},
    {"a key is only found in its own section", "[A]\r\n[B]\r\nk=1\r\n", "A", "k", "Erreur"},
    {"text after the closing bracket is ignored", "[A] ; note\r\nk=1\r\n", "A", "k", "1"},
    {"a header without closing bracket opens nothing", "[B]\r\nk=2\r\n[A\r\nk=1\r\n", "B", "k", "2"},
    {"value split at the first equals sign", "[A]\r\nk = a=b\r\n", "A", "k", "a=b"},
    {"double quotes are stripped", "[A]\r\nk=\"  x  \"\r\n", "A", "k", "  x  "},
    {"single quotes are stripped", "[A]\r\nk='x'\r\n", "A", "k", "x"},
    {"blanks outside the quotes are dropped first", "[A]\r\nk=  \"x\"  \r\n", "A", "k", "x"},
    {"only one pair of quotes is stripped", "[A]\r\nk=\"\"x\"\"\r\n", "A", "k", "\"x\""},
    {"mismatched quotes stay", "[A]\r\nk=\"x'\r\n", "A", "k", "\"x'"},
    {"a lone quote stays", "[A]\r\nk=\"\r\n", "A", "k", "\""},
    {"a line without equals sign is no key", "[A]\r\nk\r\n", "A", "k", "Erreur"},
    {"a comment is no key", "[A]\r\n;k=1\r\n", "A", "k", "Erreur"},
    {"an indented comment is no key", "[A]\r\n  ;k=1\r\n", "A", ";k", "Erreur"},
    {"a line with an empty name is no key", "[A]\r\n=1\r\n", "A", "", "Erreur"},
    {"LF line endings", "[A]\nk=1\nj=2\n", "A", "j", "2"},
    {"CR-only line endings", "[A]\rk=1\rj=2\r", "A", "j", "2"},
    {"mixed line endings", "[A]\r\nk=1\rj=2\n", "A", "j", "2"},
    {"a last line without newline", "[A]\r\nk=1", "A", "k", "1"},
    {"a byte order mark before the first header", "\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k", "1"},
    {"key= gives the empty text", "[A]\r\nk=\r\n", "A", "k", ""},
    {"a value of blanks only is empty", "[A]\r\nk=   \r\n", "A", "k", ""},
    {"missing file gives the default", std::nullopt, "A", "k", "Erreur"},
    {"missing section gives the default", "[B]\r\nk=1\r\n", "A", "k", "Erreur"},
    {"missing key gives the default", "[A]\r\nj=1\r\n", "A", "k", "Erreur"},
    {"empty file gives the default", "", "A", "k", "Erreur"},
    {"trailing blanks of the default are dropped", std::nullopt, "A", "k", "  x", "  x \t "},
    {"value cut to size-1 characters", "[A]\r\nk=abcdef\r\n", "A", "k", "abc", "Erreur", 4},
    {"default cut to size-1 characters", std::nullopt, "A", "k", "Er", "Erreur", 3},
    {"size 1 leaves room for nothing", "[A]\r\nk=abc\r\n", "A", "k", "", "Erreur", 1},
    {"size 0 gives nothing", "[A]\r\nk=abc\r\n", "A", "k", "", "Erreur", 0},
    {"the cut counts characters, not bytes", "[A]\r\nk=éèà\r\n", "A", "k", "éè", "Erreur", 3},
    {"an invalid UTF-8 line reads as Windows-1252", "[A]\r\nk=caf\xE9 \x80\x92\r\n", "A", "k", "café €’"},
    {"a Windows-1252 key name", "[A]\r\nCl\xE9=1\r\n", "A", "clé", "1"},
    {"a Windows-1252 line beside UTF-8 lines", "[A]\r\nk=é\r\nj=\xE9\r\n", "A", "k", "é"},
    {"a UTF-8 key with a Windows-1252 value", "[A]\r\nclé=caf\xE9\r\n", "A", "clé", "café"},
    {"a Windows-1252 key with a UTF-8 value", "[A]\r\ncaf\xE9=été\r\n", "A", "café", "été"},
    {"a Windows-1252 section of UTF-8 keys", "[Secci\xF3n]\r\nclé=été\r\n", "Sección", "clé", "été"},
    {"a Windows-1252 value is cut by characters", "[A]\r\nk=\xE9\xE9\xE9\r\n", "A", "k", "éé", "Erreur", 3},
    {"undefined Windows-1252 bytes map to C1 controls", "[A]\r\nk=\x81\r\n", "A", "k", "\xC2\x81"},
    {"an overlong UTF-8 form is not UTF-8", "[A]\r\nk=\xC0\xAF\r\n", "A", "k", "À¯"},
    {"a little-endian UTF-16 file with its byte order mark",
     Utf16Bytes(u"\uFEFF[Réglages]\r\nClé=été 𝄞\r\n", std::endian::little), "RÉGLAGES", "clé", "été 𝄞"},
    {"a big-endian UTF-16 file with its byte order mark",
     Utf16Bytes(u"\uFEFF[Réglages]\r\nClé=été 𝄞\r\n", std::endian::big), "réglages", "CLÉ", "été 𝄞"},
    {"UTF-16 values are cut by characters", Utf16Bytes(u"\uFEFF[A]\r\nk=ééé\r\n", std::endian::little), "A",
     "k", "éé", "Erreur", 3},
};

// A snapshot, and a section of it, answer each read as GetPrivateProfileString
// does.
TEST(GetPrivateProfileString, FollowsTheProfileReadingRules) {
  // Bare file names are looked up in this directory, so it has to live as long as the reads below.
  TempWindowsDir windows;
  int row = 0;
  for (const ReadCase& c : kReadCases) {
    // A name of its own for each row keeps a row from reading what an earlier one wrote. The
    // counter also advances for rows without a file, so their names are never written.
    const std::string name = "read" + std::to_string(row++) + ".ini";
    if (c.file) WriteBytes(windows.file(name), *c.file);
    EXPECT_EQ(platform::GetPrivateProfileString(c.section, c.key, c.defaultValue, c.size, name), c.expected)
        << c.what;
    // Made after the file is written, since a snapshot does not follow later changes.
    platform::ProfileSnapshot snapshot(name);
    EXPECT_EQ(snapshot.GetString(c.section, c.key, c.defaultValue, c.size), c.expected)
        << c.what << " (snapshot)";
    // The section is looked up first and the key afterwards. When the file or the section is
    // missing, SectionNamed must still return something that answers with the default, cut to size
    // like any other result.
    EXPECT_EQ(snapshot.SectionNamed(c.section).GetString(c.key, c.defaultValue, c.size), c.expected)
        << c.what << " (section of a snapshot)";
  }
}

// Keys named by a rising counter are found by their counter until another name
// comes: every other spelling must still read as the rules say, in any order.
TEST(GetPrivateProfileString, FindsKeysNamedByACounterAsAnyOthers) {
  TempWindowsDir windows;
  // Each case pairs a file with the keys to read from it, in an order that matters. The near
  // misses check that a name is compared as text and not by its number alone: File01 is not File1,
  // though both count 1. File99999999999999999999 has a counter too large for 64 bits and must be
  // missing, not wrap round to some other key. A repeated name keeps its first value, so Item5
  // reads x and not z.
  const struct {
    std::string file;
    std::vector<std::pair<std::string, std::string>> reads;  // key, value read
  } cases[] = {
      {"[A]\r\nFile0=a\r\nFile1=b\r\nFile3=d\r\nFile10=k\r\n",
       {{"File0", "a"},
        {"file1", "b"},
        {" FILE3 ", "d"},
        {"File2", "Erreur"},
        {"File10", "k"},
        {"File01", "Erreur"},
        {"File", "Erreur"},
        {"Fil1", "Erreur"},
        {"File11", "Erreur"},
        {"File99999999999999999999", "Erreur"},
        {"1", "Erreur"}}},
      {"[A]\r\nFile0=a\r\nFile1=b\r\nfile1=repeat\r\nFile2=c\r\nOther=o\r\n",
       {{"FILE1", "b"}, {"File2", "c"}, {"other", "o"}, {"File0", "a"}}},
      {"[A]\r\nItem5=x\r\nItem2=y\r\nItem5=z\r\n", {{"item5", "x"}, {"Item2", "y"}}},
      {"[A]\r\nK01=a\r\nK1=b\r\n", {{"K1", "b"}, {"k01", "a"}, {"K001", "Erreur"}}},
      {"[A]\r\n1=a\r\n2=b\r\n", {{"2", "b"}, {"1", "a"}}},
      {"[A]\r\nFile5=e\r\nFile6=f\r\nFile9=i\r\n",
       {{"File6", "f"},
        {"File9", "i"},
        {"File5", "e"},
        {"File7", "Erreur"},
        {"File4", "Erreur"},
        {"File0", "Erreur"}}},
      {"[A]\r\nClé1=a\r\nClé2=b\r\n", {{"CLÉ2", "b"}, {"clé1", "a"}}},
  };
  int row = 0;
  for (const auto& c : cases) {
    const std::string name = "counter" + std::to_string(row++) + ".ini";
    WriteBytes(windows.file(name), c.file);
    for (const auto& [key, value] : c.reads)
      EXPECT_EQ(platform::GetPrivateProfileString("A", key, "Erreur", 255, name), value) << c.file << key;
    // A new snapshot starts without the lookups made by the calls above.
    platform::ProfileSnapshot snapshot(name);
    // Backwards, so that a key cannot be found merely because the one listed before it was read
    // just before.
    for (auto read = c.reads.rbegin(); read != c.reads.rend(); ++read)
      EXPECT_EQ(snapshot.GetString("A", read->first, "Erreur", 255), read->second) << c.file << read->first;
    // Asked for in lower case although the file says [A]; one section object then serves all the
    // reads of the case.
    platform::ProfileSnapshot::Section section = snapshot.SectionNamed("a");
    for (const auto& [key, value] : c.reads)
      EXPECT_EQ(section.GetString(key, "Erreur", 255), value) << c.file << key << " (section)";
  }
}

// Checks that a snapshot keeps answering from the version it first read while the file is
// rewritten under it.
TEST(ProfileSnapshot, ReadsOneVersionOfTheFile) {
  TempWindowsDir windows;
  WriteBytes(windows.file("f.ini"), "[A]\r\nk=old\r\n");
  platform::ProfileSnapshot snapshot("f.ini");
  // Reading before the writes pins the old version, whether the file is loaded on construction or
  // on the first read.
  ASSERT_EQ(snapshot.GetString("A", "k", "", 255), "old");
  ASSERT_TRUE(platform::WritePrivateProfileString("A", "k", "new", "f.ini"));
  ASSERT_TRUE(platform::WritePrivateProfileString("B", "j", "1", "f.ini"));
  EXPECT_EQ(snapshot.GetString("a", "K", "", 255), "old");
  // A section added later must be unknown to the snapshot, not only a changed value.
  EXPECT_EQ(snapshot.GetString("B", "j", "Erreur", 255), "Erreur");
  // Shows that the writes did reach the file, so the old value above comes from the snapshot and
  // not from a write that failed.
  EXPECT_EQ(platform::GetPrivateProfileString("A", "k", "", 255, "f.ini"), "new");
}

TEST(ProfileSnapshot, CountsTheKeysOfASectionByName) {
  TempWindowsDir windows;
  // The first section holds k, K and j. K repeats k in another case, so the count is two names; i
  // belongs to a second [a], which is not read.
  WriteBytes(windows.file("f.ini"), "[A]\r\nk=1\r\nK=2\r\nj=3\r\n[a]\r\ni=4\r\n[B]\r\n");
  platform::ProfileSnapshot snapshot("f.ini");
  EXPECT_EQ(snapshot.SectionNamed("a").KeyCount(), 2u);
  // A section without keys, a section that does not exist and a file that does not exist all count
  // zero, so KeyCount cannot tell them apart.
  EXPECT_EQ(snapshot.SectionNamed("B").KeyCount(), 0u);
  EXPECT_EQ(snapshot.SectionNamed("C").KeyCount(), 0u);
  EXPECT_EQ(platform::ProfileSnapshot("none.ini").SectionNamed("A").KeyCount(), 0u);
}

// A reader of a whole file (a start-up list) learns why it read no profile,
// and which version of the file it read.
TEST(ProfileSnapshot, TellsWhyItHoldsNoProfile) {
  TempWindowsDir windows;
  WriteBytes(windows.file("profile.ini"), "[A]\r\nk=1\r\n");
  WriteBytes(windows.file("utf16.ini"), Utf16Bytes(u"\uFEFF[A]\r\nk=1\r\n", std::endian::little));
  // A byte order mark and blanks alone count as an empty profile, not as an error.
  WriteBytes(windows.file("blank.ini"), "\xEF\xBB\xBF \r\n\t\n");
  // The literal is split after \x7F because the E that follows would be taken as another hex
  // digit. The s suffix keeps the bytes after the first NUL, where a plain C string would end.
  WriteBytes(windows.file("binary.ini"),
             "\x7F"
             "ELF\x02\x01\x01\0\0\0[A]\0k=1"s);
  // Without the mark the file is not taken for UTF-16, and the NUL after each ASCII character
  // leaves no section header to recognise.
  WriteBytes(windows.file("utf16-without-mark.ini"), Utf16Bytes(u"[A]\r\nk=1\r\n", std::endian::little));
  WriteBytes(windows.file("comments.ini"), "; nothing but a note\r\n");
  // Nobody writes to this FIFO: a plain blocking open for reading would wait for ever, so the test
  // also shows that the reader does not hang on it.
  ASSERT_EQ(mkfifo(windows.file("fifo.ini").c_str(), 0600), 0);
  std::filesystem::create_directory(windows.file("folder.ini"));
  // The target is never made. A dangling link must give an error of its own, no_link, and not the
  // one for a missing file.
  std::filesystem::create_symlink(windows.file("gone.ini"), windows.file("dangling.ini"));
  const struct {
    const char* name;
    // Empty means success. Two error codes are equal only if their categories match too, so the
    // snapshot has to report in the generic category that make_error_code uses here.
    std::error_code error;
  } rows[] = {
      {"profile.ini", {}},
      {"utf16.ini", {}},
      {"blank.ini", {}},
      {"binary.ini", std::make_error_code(std::errc::no_message_available)},
      {"utf16-without-mark.ini", std::make_error_code(std::errc::no_message_available)},
      {"comments.ini", std::make_error_code(std::errc::no_message_available)},
      {"missing.ini", std::make_error_code(std::errc::no_such_file_or_directory)},
      {"dangling.ini", std::make_error_code(std::errc::no_link)},
      {"fifo.ini", std::make_error_code(std::errc::invalid_argument)},
      {"folder.ini", std::make_error_code(std::errc::is_a_directory)},
  };
  for (const auto& row : rows) {
    const platform::ProfileSnapshot snapshot(row.name);
    EXPECT_EQ(snapshot.ReadError(), row.error) << row.name;
    struct stat status {};
    // With no_message_available the bytes were read but held no profile, so the snapshot still
    // carries the stamp of that file.
    const bool read = !row.error || row.error == std::errc::no_message_available;
    // For the other errors nothing was read, and the stamp must be the default one even if stat
    // would succeed, as it does for the FIFO and the folder.
    const platform::FileStamp stamp = read && stat(windows.file(row.name).c_str(), &status) == 0
                                          ? platform::StampOf(status)
                                          : platform::FileStamp();
    EXPECT_EQ(snapshot.Stamp(), stamp) << row.name;
    // ProfileFileStamp goes by existence instead: the FIFO and the folder have a stamp here though
    // their snapshots have none. The dangling link has none, because stat follows it to nothing.
    EXPECT_EQ(platform::ProfileFileStamp(row.name) != platform::FileStamp(),
              stat(windows.file(row.name).c_str(), &status) == 0)
        << row.name;
  }
}

TEST(GetPrivateProfileString, ReadingLeavesTheFileAsItWas) {
  TempWindowsDir windows;
  // A comment and a last line without a newline are what a reader that wrote the file back tidied
  // would be likely to change.
  const std::string bytes = "[A]\r\nk=1\r\n; c\r\n[B]";
  WriteBytes(windows.file("f.ini"), bytes);
  // The three calls cover a key that is found, a section that is missing and a file that is
  // missing.
  platform::GetPrivateProfileString("A", "k", "", 255, "f.ini");
  platform::GetPrivateProfileString("C", "x", "", 255, "f.ini");
  platform::GetPrivateProfileString("A", "k", "", 255, "missing.ini");
  EXPECT_EQ(kavelto::testing::ReadBytes(windows.file("f.ini")), bytes);
  // Returning the default must not create the file.
  EXPECT_FALSE(std::filesystem::exists(windows.file("missing.ini")));
}

}  // namespace
