/*
 * Feeds small desktop entry texts to the parser and checks what the lookups give back. Parse and
 * Read both return a result that is false when the input is refused, so the tests assert on it
 * before they look inside. Lookups then take a group name and a key, and shape the same stored
 * value as a string, a list, a boolean or a localised string. Read adds checks on the file itself,
 * which the last test covers with real files in a temporary folder.
 */
#include "platform/desktop/desktop_entry_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_windows_dir.h"

namespace {

using platform::DesktopEntryFile;
using platform::kDesktopEntryGroup;

TEST(DesktopEntryFile, ReadsKeysOfTheirOwnGroupWithBlanksAroundEqualsIgnored) {
  // The Exec line ends in "\r\n", so the carriage return has to go along with the blanks. Both
  // groups have a Name and an Exec, which shows that a later group does not overwrite an earlier
  // one.
  const auto file = DesktopEntryFile::Parse(
      "# comment\n\n[Desktop Entry]\nName = Editor \nExec=edit\r\n  Icon=ed\n"
      "[Desktop Action New]\nName=New window\nExec=edit --new\n");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->String(kDesktopEntryGroup, "Name"), "Editor");
  EXPECT_EQ(file->String(kDesktopEntryGroup, "Exec"), "edit");
  EXPECT_EQ(file->String(kDesktopEntryGroup, "Icon"), "ed");
  EXPECT_EQ(file->String("Desktop Action New", "Exec"), "edit --new");
  // String gives an empty text for an absent key, so HasKey is the way to learn that the key is
  // not there.
  EXPECT_FALSE(file->HasKey(kDesktopEntryGroup, "Comment"));
  EXPECT_EQ(file->String(kDesktopEntryGroup, "Comment"), "");
}

TEST(DesktopEntryFile, ResolvesTheEscapesOfStringValues) {
  // The C++ literal doubles each backslash: the file text of A is one\stwo, where \s stands for a
  // space. An unknown escape such as \q keeps its backslash, and so does a backslash that ends the
  // line.
  const auto file = DesktopEntryFile::Parse(
      "[Desktop Entry]\nA=one\\stwo\nB=line\\nnext\\ttab\\rcr\nC=back\\\\slash\nD=kept\\q\nE=end\\\n");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->String(kDesktopEntryGroup, "A"), "one two");
  EXPECT_EQ(file->String(kDesktopEntryGroup, "B"), "line\nnext\ttab\rcr");
  EXPECT_EQ(file->String(kDesktopEntryGroup, "C"), "back\\slash");
  EXPECT_EQ(file->String(kDesktopEntryGroup, "D"), "kept\\q");
  EXPECT_EQ(file->String(kDesktopEntryGroup, "E"), "end\\");
}

TEST(DesktopEntryFile, SplitsListsAtSemicolonsButNotEscapedOnes) {
  const auto file =
      DesktopEntryFile::Parse("[Desktop Entry]\nL=GNOME;XFCE;\nM=a\\;b;c\\\\;\\sd\nN=single\nO=\n");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Strings(kDesktopEntryGroup, "L"), (std::vector<std::string>{"GNOME", "XFCE"}));
  EXPECT_EQ(file->Strings(kDesktopEntryGroup, "M"), (std::vector<std::string>{"a;b", "c\\", " d"}));
  EXPECT_EQ(file->Strings(kDesktopEntryGroup, "N"), (std::vector<std::string>{"single"}));
  EXPECT_TRUE(file->Strings(kDesktopEntryGroup, "O").empty());
  EXPECT_TRUE(file->Strings(kDesktopEntryGroup, "Missing").empty());
}

TEST(DesktopEntryFile, PicksTheBestLocalisedValue) {
  // The encoding is ignored, and the search goes from the most exact key to the plain one:
  // sr_ME@latin finds no entry of its own country and falls back to Name[sr@latin]. It does not go
  // the other way, so "de" gets Clock and not the value of de_DE.
  const auto file = DesktopEntryFile::Parse(
      "[Desktop Entry]\nName=Clock\nName[fr]=Horloge\nName[fr_CA]=Horloge du Canada\n"
      "Name[sr@latin]=Sat\nName[sr_RS@latin]=Sat RS\nName[de_DE]=Uhr\n");
  ASSERT_TRUE(file);
  const struct {
    const char* locale;
    const char* name;
  } rows[] = {
      {"fr_CA.UTF-8", "Horloge du Canada"},
      {"fr_FR.UTF-8", "Horloge"},
      {"fr", "Horloge"},
      {"sr_RS.UTF-8@latin", "Sat RS"},
      {"sr_ME@latin", "Sat"},
      {"de", "Clock"},
      {"de_DE.ISO-8859-1", "Uhr"},
      {"C", "Clock"},
      {"", "Clock"},
      {"POSIX", "Clock"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(file->LocaleString(kDesktopEntryGroup, "Name", row.locale), row.name) << row.locale;
}

TEST(DesktopEntryFile, TakesTrueAndOneAsTrueAndTheLastOfAKeyGivenTwice) {
  // D is false first and true later, and the later line counts. "True" and "yes" read as false,
  // since the match is exact.
  const auto file = DesktopEntryFile::Parse("[Desktop Entry]\nA=true\nB=True\nC=1\nD=false\nD=true\nE=yes\n");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->Boolean(kDesktopEntryGroup, "A"));
  EXPECT_FALSE(file->Boolean(kDesktopEntryGroup, "B"));
  EXPECT_TRUE(file->Boolean(kDesktopEntryGroup, "C"));
  EXPECT_FALSE(file->Boolean(kDesktopEntryGroup, "E"));
  EXPECT_TRUE(file->Boolean(kDesktopEntryGroup, "D"));
  EXPECT_FALSE(file->Boolean(kDesktopEntryGroup, "Missing"));
}

TEST(DesktopEntryFile, RefusesTextThatIsNoDesktopEntry) {
  // Among the refused texts are one whose first group is not [Desktop Entry] and one that opens
  // that group twice, although a key given twice is accepted. The last text holds the single byte
  // E9, which is not valid UTF-8.
  const char* texts[] = {
      "",
      "# only a comment\n",
      "Name=before any group\n[Desktop Entry]\n",
      "[Desktop Action x]\nExec=a\n[Desktop Entry]\nExec=b\n",
      "[Desktop Entry]\njust words\n",
      "[Desktop Entry]\nName=a\n[Desktop Entry]\nName=b\n",
      "[Desktop Entry\nName=a\n",
      "[Desktop Entry]\n=no key\n",
      "[Desktop Entry]\nName[fr=a\n",
      "[Desktop Entry]\nName=Caf\xe9\n",
  };
  for (const char* text : texts) EXPECT_FALSE(DesktopEntryFile::Parse(text)) << text;
}

TEST(DesktopEntryFile, ReadsOnlyRegularFilesOfAnEntrysSize) {
  kavelto::testing::TempWindowsDir folder;
  const auto file = [&folder](const char* name) { return folder.file(name); };
  std::ofstream(file("good.desktop")) << "[Desktop Entry]\nName=Good\n";
  // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain open
  // would hang the test.
  ASSERT_EQ(mkfifo(file("fifo.desktop").c_str(), 0600), 0);
  std::filesystem::create_directory(file("folder.desktop"));
  // The content is well formed and a little over 1,048,576 bytes long, so its size is the one
  // reason to refuse it.
  std::ofstream(file("big.desktop")) << "[Desktop Entry]\nName=" << std::string(1 << 20, 'x') << "\n";

  const auto good = DesktopEntryFile::Read(file("good.desktop"));
  ASSERT_TRUE(good);
  EXPECT_EQ(good->String(kDesktopEntryGroup, "Name"), "Good");
  for (const char* name : {"fifo.desktop", "folder.desktop", "big.desktop", "missing.desktop"})
    EXPECT_FALSE(DesktopEntryFile::Read(file(name))) << name;  // and the FIFO does not block the read
}

}  // namespace
