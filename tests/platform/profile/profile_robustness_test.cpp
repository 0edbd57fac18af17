// Any bytes at all read without crash or hang, and a write into any file
// changes the key written and nothing else that reading sees.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/dos/text_case.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/utf8.h"
#include "tests/platform/profile/profile_test_files.h"
#include "tests/support/temp_windows_dir.h"

namespace {

using platform::profile::IsValidUtf8;
using platform::profile::LineSpan;
using platform::profile::LookupName;
using platform::profile::ProfileDocument;
using platform::profile::ProfileKey;

// Feeds random and damaged bytes to the profile parser and writer and checks what must hold for
// any input. Files are either pure random bytes or mutations of kSeed, and the names in kNames are
// looked up in each. The parsing test checks every key found for form; the writing test compares a
// Snapshot taken before a write with one taken after it, using SameName to tell which entries the
// write should have changed. The generators start from fixed numbers, so a failing round comes up
// again on the next run.
bool SameName(const std::string& a, const std::string& b) {
  return platform::EqualsIgnoreCase(LookupName(a).text(), LookupName(b).text());
}

// Names the random files are likely to hold, in several spellings.
const std::vector<std::string> kNames = {"a", "A", " a", "b", "\xE9", "é", "É", "", "[a]", "a=b"};

// Bytes that make profile structure, and some that are not UTF-8.
const char kAlphabet[] = {'[',    ']',    '=',    ';',    '"',    '\'',   ' ',    '\t',
                          '\r',   '\n',   '\0',   'a',    'A',    'b',    '\xC3', '\xA9',
                          '\x89', '\xE9', '\xFF', '\x80', '\xEF', '\xBB', '\xBF'};

std::string RandomBytes(std::mt19937& random, std::size_t length) {
  std::string bytes(length, '\0');
  // About one byte in four may have any value and the rest come from kAlphabet, so that even short
  // files often hold headers, keys and line ends.
  for (char& c : bytes)
    c = random() % 4 == 0 ? static_cast<char>(random()) : kAlphabet[random() % sizeof kAlphabet];
  return bytes;
}

std::string Mutated(std::string bytes, std::mt19937& random) {
  for (int edits = 1 + random() % 8; edits > 0; --edits) {
    // The position is 0 for an empty string, since a remainder by zero is undefined. Inserting at
    // 0 still works then, while erasing and overwriting are skipped.
    const std::size_t at = bytes.empty() ? 0 : random() % bytes.size();
    switch (random() % 3) {
      case 0:
        bytes.insert(at, RandomBytes(random, 1 + random() % 4));
        break;
      case 1:
        // Near the end fewer bytes may be left than the count drawn; erase then stops at the end
        // of the string.
        if (!bytes.empty()) bytes.erase(at, 1 + random() % 4);
        break;
      default:
        if (!bytes.empty()) bytes[at] = kAlphabet[random() % sizeof kAlphabet];
        break;
    }
  }
  return bytes;
}

// Holds a key before any section, both kinds of quotes, a comment, a blank line, a header with
// inner blanks, all three line endings, a Windows-1252 key, a UTF-8 section and a last line
// without newline, so a few edits reach many parsing paths.
const std::string kSeed =
    "top=1\r\n[a]\r\na = \"1\"\r\n; c\r\nb='2'\r\n\r\n[ b ]\nA=3\r\xE9=4\n[\xC3\xA9]\r\na=5";

// Every (section, key) of kNames as reading sees it.
std::vector<std::string> Snapshot(const ProfileDocument& document) {
  // The entry for section s and key k stands at s * kNames.size() + k: section "b" (3) and key "A"
  // (1) give entry 31.
  std::vector<std::string> values;
  for (const auto& section : kNames) {
    for (const auto& key : kNames) {
      const auto* found = document.FindKey(section, key);
      // The leading "=" keeps a key with an empty value, "=", apart from a key that is not there.
      values.push_back(found ? std::string("=").append(found->value) : "missing");
    }
  }
  return values;
}

// Whatever the bytes, a key found is a line of the file that holds an "=", its
// name holds none, and its value is UTF-8 on one line.
::testing::AssertionResult IsWellFormed(const ProfileDocument& document, const ProfileKey& key) {
  const LineSpan& line = key.line;
  // The bounds are checked before the text is cut out, because substr throws when its start lies
  // beyond the end.
  if (line.begin > line.contentEnd || line.contentEnd > line.end || line.end > document.bytes().size()) {
    return ::testing::AssertionFailure() << "line outside the file";
  }
  const std::string_view text =
      std::string_view(document.bytes()).substr(line.begin, line.contentEnd - line.begin);
  if (text.find('=') == std::string_view::npos) return ::testing::AssertionFailure() << "key line without =";
  if (key.spelling.empty() || key.spelling.find('=') != std::string_view::npos) {
    return ::testing::AssertionFailure() << "bad name " << key.spelling;
  }
  if (!IsValidUtf8(key.value) || key.value.find_first_of("\r\n") != std::string_view::npos) {
    return ::testing::AssertionFailure() << "bad value " << ::testing::PrintToString(std::string(key.value));
  }
  return ::testing::AssertionSuccess();
}

TEST(ProfileRobustness, RandomAndMutatedFilesParse) {
  std::mt19937 random(1234);
  for (int round = 0; round < 5000; ++round) {
    // Odd rounds use random bytes, even rounds a mutated seed.
    const std::string bytes = round % 2 ? RandomBytes(random, random() % 300) : Mutated(kSeed, random);
    const ProfileDocument document(bytes);
    for (const auto& section : kNames) {
      for (const auto& key : kNames) {
        if (const ProfileKey* found = document.FindKey(section, key)) {
          ASSERT_TRUE(IsWellFormed(document, *found)) << ::testing::PrintToString(bytes);
        }
      }
    }
  }
}

// Through the file system, so the whole write path runs on odd files.
TEST(ProfileRobustness, AWriteChangesOnlyItsKeyInAnyFile) {
  kavelto::testing::TempWindowsDir windows;
  std::mt19937 random(99);
  for (int round = 0; round < 500; ++round) {
    const std::string name = "odd" + std::to_string(round) + ".ini";
    const std::string bytes = round % 2 ? RandomBytes(random, random() % 200) : Mutated(kSeed, random);
    kavelto::testing::WriteBytes(windows.file(name), bytes);
    const std::string section = kNames[random() % 7];
    const std::string key = kNames[random() % 7];
    // Taken from the bytes before the write, so it describes what reading must still see
    // afterwards.
    std::vector<std::string> expected = Snapshot(ProfileDocument(bytes));

    ASSERT_TRUE(platform::WritePrivateProfileString(section, key, "new", name));
    const auto after = kavelto::testing::ReadBytes(windows.file(name));
    ASSERT_TRUE(after);
    for (std::size_t s = 0; s < kNames.size(); ++s) {
      for (std::size_t k = 0; k < kNames.size(); ++k) {
        // One write shows under every spelling of its names: writing key "A" in section "a"
        // changes nine entries, those of "a", "A" and " a" in both places.
        if (SameName(kNames[s], section) && SameName(kNames[k], key)) {
          expected[s * kNames.size() + k] = "=new";
        }
      }
    }
    ASSERT_EQ(Snapshot(ProfileDocument(*after)), expected) << "round " << round;
  }
}

TEST(ProfileRobustness, HugeLinesAndManyLinesParse) {
  // 10 << 20 is 10,485,760 bytes, all on one line.
  const std::string hugeValue(10 << 20, '\xE9');
  const ProfileDocument oneLine("[a]\r\nk=" + hugeValue);
  ASSERT_TRUE(oneLine.FindKey("a", "k"));
  EXPECT_EQ(oneLine.FindKey("a", "k")->value.size(), hugeValue.size() * 2);  // each byte is é in UTF-8

  const ProfileDocument noNewline(std::string(10 << 20, 'x'));
  EXPECT_FALSE(noNewline.FindKey("a", "x"));

  // Some ten million empty lines lie between the header and its key.
  const ProfileDocument newlines("[a]" + std::string(10 << 20, '\n') + "k=1");
  ASSERT_TRUE(newlines.FindKey("a", "k"));
  EXPECT_EQ(newlines.FindKey("a", "k")->value, "1");
}

}  // namespace
