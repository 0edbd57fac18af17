#include "platform/dos/text_case.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

struct CaseRow {
  std::string text;
  std::string upper;
  std::string lower;
};

// Texts with their upper and lower forms: ASCII, the accented Latin letters at
// both ends of their range, the signs and letters that have no partner, and
// bytes that are not UTF-8, which pass through.
const CaseRow kCaseRows[] = {
    {"", "", ""},
    {"C:\\Windows\\Notepad.EXE /p", "C:\\WINDOWS\\NOTEPAD.EXE /P", "c:\\windows\\notepad.exe /p"},
    {"az@[`{AZ09", "AZ@[`{AZ09", "az@[`{az09"},
    {"Àà Þþ Éé Ññ Çç Øø", "ÀÀ ÞÞ ÉÉ ÑÑ ÇÇ ØØ", "àà þþ éé ññ çç øø"},
    {"Gestionnaire de Programmes, Vérifiez", "GESTIONNAIRE DE PROGRAMMES, VÉRIFIEZ",
     "gestionnaire de programmes, vérifiez"},
    {"× ÷", "× ÷", "× ÷"},
    {"ß", "ß", "ß"},
    {"ÿŸ", "ŸŸ", "ÿÿ"},
    {"¿¡ªº µ", "¿¡ªº µ", "¿¡ªº µ"},        // signs and letters outside the range
    {"Ğğ Ωω Жж", "Ğğ Ωω Жж", "Ğğ Ωω Жж"},  // other scripts are left alone
    {"a\xC3"
     "b",
     "A\xC3"
     "B",
     "a\xC3"
     "b"},                                    // lead byte without its tail
    {"\xE9t\xE9", "\xE9T\xE9", "\xE9t\xE9"},  // Windows-1252 é, not UTF-8
    {"x\xC3", "X\xC3", "x\xC3"},              // cut at the end
    {"\xA0\xC5", "\xA0\xC5", "\xA0\xC5"},     // stray tail, lone lead
    {std::string("a\0b", 3), std::string("A\0B", 3), std::string("a\0b", 3)},
};

TEST(TextCase, UpperAndLowerForms) {
  for (const auto& row : kCaseRows) {
    EXPECT_EQ(platform::UCase(row.text), row.upper) << row.text;
    EXPECT_EQ(platform::LCase(row.text), row.lower) << row.text;
  }
}

TEST(TextCase, EqualsIgnoreCase) {
  struct Row {
    const char* a;
    const char* b;
    bool equal;
  };
  const Row rows[] = {
      {"Default File", "DEFAULT FILE", true},
      {"trellon", "Trellon", true},
      {"Éric", "éRIC", true},
      {"ÿ", "Ÿ", true},
      {"", "", true},
      {"ß", "SS", false},
      {"e", "é", false},
      {"×", "÷", false},
      {"File1", "File10", false},
      {"a\xC3"
       "A",
       "A\xC3"
       "a",
       true},
      {"\xC3"
       "A",
       "à", false},             // a lone lead byte is not the letter it starts
      {"\xE9", "\xC9", false},  // bytes that are not UTF-8 keep their case
  };
  for (const auto& row : rows) {
    EXPECT_EQ(platform::EqualsIgnoreCase(row.a, row.b), row.equal) << row.a << " / " << row.b;
    EXPECT_EQ(platform::EqualsIgnoreCase(row.b, row.a), row.equal) << row.b << " / " << row.a;
  }
}

// EqualsIgnoreCase walks both texts without building their upper-case forms;
// over random mixtures of letters, accented letters and broken sequences it must
// agree with comparing those forms.
TEST(TextCase, EqualsIgnoreCaseAgreesWithUpperCaseForms) {
  const std::string pieces[] = {"a",    "A",    "é",    "É",    "ÿ",    "Ÿ",    "ß",
                                "\xC3", "\xC5", "\xB8", "\x80", "\xBF", "\x9F", "\xE9"};
  std::mt19937 random(2024);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> count(0, 4);
  const auto randomText = [&] {
    std::string text;
    for (int n = count(random); n > 0; --n) text += pieces[piece(random)];
    return text;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string a = randomText();
    const std::string b = randomText();
    ASSERT_EQ(platform::EqualsIgnoreCase(a, b), platform::UCase(a) == platform::UCase(b))
        << '"' << a << "\" / \"" << b << '"';
  }
}

TEST(TextCase, EveryLatinLetterRoundTrips) {
  for (char32_t c = 0xC0; c <= 0xFE; ++c) {
    if (c == 0xD7 || c == 0xF7 || c == 0xDF) continue;  // ×, ÷ and ß have no partner
    const std::string letter{static_cast<char>(0xC3), static_cast<char>(0x80 | (c & 0x3F))};
    const bool isUpper = c < 0xE0;
    EXPECT_EQ(platform::UCase(letter) == letter, isUpper) << static_cast<int>(c);
    EXPECT_EQ(platform::LCase(platform::UCase(letter)), platform::LCase(letter));
    EXPECT_EQ(platform::UCase(platform::LCase(letter)), platform::UCase(letter));
    EXPECT_NE(platform::UCase(letter), platform::LCase(letter));
  }
}

}  // namespace
