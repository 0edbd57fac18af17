#pragma once
// Numbers as the program's texts hold them.

#include <string>
#include <string_view>

namespace kavelto {

// The leading decimal number of a text, blanks before it skipped; 0 when the text
// does not start with one. Held as a 16-bit number, so larger values saturate.
int NumberOf(std::string_view text);

// The decimal text of a number with a blank where a minus sign would go (" 10").
std::string SignedText(int value);

}  // namespace kavelto
