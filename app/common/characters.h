#pragma once
// Counting characters rather than bytes in UTF-8 text, so that a cut never
// splits a character. Bytes that are not well-formed UTF-8 count one each.

#include <cstddef>
#include <string_view>

namespace kavelto {

// The first count characters of text (all of it when it is shorter).
std::string_view FirstCharacters(std::string_view text, std::size_t count);

// text without its last count characters (empty when it is not longer).
std::string_view WithoutLastCharacters(std::string_view text, std::size_t count);

// The last count characters of text (all of it when it is shorter).
std::string_view LastCharacters(std::string_view text, std::size_t count);

std::size_t CharacterCount(std::string_view text);

}  // namespace kavelto
