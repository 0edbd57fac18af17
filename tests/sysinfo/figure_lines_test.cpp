/*
 * Compares the lines made from sizes, version numbers, processor flags and drive names with exact
 * expected texts. There is no fixture: the tests walk tables or call the functions directly with
 * plain values, and no row depends on another.
 */
#include "app/sysinfo/figure_lines.h"

#include <gtest/gtest.h>

namespace {

using kavelto::Language;

// 4294967295 is the largest 32-bit value, so the two rows after it need the full 64-bit argument.
TEST(FigureLines, DigitsAreGroupedByThreeFromTheRight) {
  const struct {
    std::uint64_t value;
    const char* text;
  } rows[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1 000"},
      {1234567, "1 234 567"},
      {4294967295u, "4 294 967 295"},
      {999999999999ull, "999 999 999 999"},
      {12345678901234ull, "12 345 678 901 234"},
  };
  for (const auto& row : rows) EXPECT_EQ(kavelto::GroupedDigits(row.value), row.text);
}

// DOS sits in the high half with its major number in the top byte, Windows in the low half with
// its major number in the bottom byte. 0x06140A03 splits into 06, 14, 0A and 03: DOS 6 and 0x14 =
// 20, Windows 3 and 0x0A = 10. Minor numbers are not padded, so 5 and 0 give "5.0".
TEST(FigureLines, VersionLinesReadTheBytesOfGetVersion) {
  const struct {
    std::uint32_t version;
    const char* dos;
    const char* windows;
  } rows[] = {
      {0x06140A03, "DOS, version  6.20", "Windows, version  3.10"},
      {0x05000003, "DOS, version  5.0", "Windows, version  3.0"},
      {0x0A010B04, "DOS, version  10.1", "Windows, version  4.11"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(kavelto::DosVersionLine(row.version), row.dos);
    EXPECT_EQ(kavelto::WinVersionLine(row.version), row.windows);
  }
}

// At most one processor is named. 0xFFFF sets every processor bit and still gives 80486, so that
// one outranks the rest. The emulation text brings its own " ,", which is why 0x8000 alone gives a
// line that starts with a space and a comma.
TEST(FigureLines, ProcessorAndModeLineIsBuiltInItsOrder) {
  const struct {
    std::uint32_t flags;
    const char* line;
  } rows[] = {
      {0x0008 | 0x0020 | 0x0800 | 0x0001,
       "80486 present ,386-enhanced mode ,Memory paging active ,Protected mode operation"},
      {0, ""},
      {0x0040, "8086 present"},
      {0x0080, "80186 present"},
      {0x0002 | 0x0010 | 0x0001, "80286 present ,Protected mode operation"},  // standard mode adds nothing
      {0x0004 | 0x0400, "80386 present"},  // the processor replaces the coprocessor
      {0x0400, "80x87 coprocessor present"},
      {0x0040 | 0x0008, "80486 present"},  // the last processor tested wins
      {0x0002 | 0x0040, "80286 present"},
      {0x8000, " ,Windows emulation in non-Windows system"},
      {0xFFFF,
       "80486 present ,386-enhanced mode ,Memory paging active ,Protected mode operation"
       " ,Windows emulation in non-Windows system"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(kavelto::ProcessorAndModeLine(row.flags), row.line) << std::hex << row.flags;
  }
}

TEST(FigureLines, FigureTextsFollowTheLanguage) {
  EXPECT_EQ(kavelto::FreeMemoryLine(1234567, Language::USEnglish), "Free memory : 1 234 567 bytes");
  EXPECT_EQ(kavelto::FreeMemoryLine(1234567, Language::French), "Mémoire disponible : 1 234 567 octets");
  EXPECT_EQ(kavelto::FreeSpaceLine(2147450880, Language::USEnglish), "2 147 450 880 bytes free");
  // Zero is written out like any other size and keeps the plural.
  EXPECT_EQ(kavelto::FreeSpaceLine(0, Language::French), "0 octets libres");
  EXPECT_EQ(kavelto::UnableToAccessDriveLine("a:", Language::USEnglish), "Unable to access drive [a:]");
  EXPECT_EQ(kavelto::UnableToAccessDriveLine("a:", Language::French), "Accès au disque [a:] impossible");
}

}  // namespace
