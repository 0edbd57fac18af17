#pragma once
// UTF-8 checks and cuts on byte strings.

#include <cstddef>
#include <string_view>

namespace platform::profile {

// True when text is well-formed UTF-8: no stray continuation bytes, no
// truncated, overlong or surrogate sequences, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The longest prefix of text holding at most maxCharacters characters. A
// character is a well-formed sequence or, failing that, a single byte, so the
// cut never splits a sequence.
std::string_view CutToCharacters(std::string_view text, std::size_t maxCharacters);

}  // namespace platform::profile
