// Cuts that count UTF-8 characters rather than bytes.

#include "app/common/characters.h"

#include <gtest/gtest.h>

#include <string>

namespace kavelto {
namespace {

TEST(Characters, LastCharactersTakesWholeCharactersFromTheEnd) {
  const struct {
    std::string text;
    std::size_t count;
    std::string last;
  } rows[] = {
      {"c:\\windows\\notepad.exe", 3, "exe"},
      {"c:\\doc\\lettre.été", 3, "été"},  // two-byte characters
      {"c:\\x.a€b", 2, "€b"},             // a three-byte character
      {"ab", 3, "ab"},                    // shorter: all of it
      {"", 3, ""},
      {"abc", 0, ""},
      {"ab\xC3", 2, "b\xC3"},  // a cut-off sequence counts as one
  };
  for (const auto& row : rows) {
    EXPECT_EQ(LastCharacters(row.text, row.count), row.last) << row.text << " " << row.count;
  }
}

}  // namespace
}  // namespace kavelto
