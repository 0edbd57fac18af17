#pragma once
// UTF-8 checks and cuts on byte strings.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform::profile {

// The end of the run of ASCII bytes starting at i, taken eight bytes at a time:
// most profile text is ASCII.
inline std::size_t EndOfAscii(std::string_view text, std::size_t i) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::uint64_t word;
  while (i + sizeof word <= text.size()) {
    std::memcpy(&word, text.data() + i, sizeof word);
    if (word & kHighBits) break;
    i += sizeof word;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

// The length of the well-formed UTF-8 sequence at text[i], or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// Whether text[from...] is well-formed UTF-8, text[from] being the first byte
// that is not ASCII.
[[nodiscard]] bool IsValidUtf8From(std::string_view text, std::size_t from);

// True when text is well-formed UTF-8: no stray continuation bytes, no
// truncated, overlong or surrogate sequences, nothing above U+10FFFF. Inline,
// as a parse asks it of every name and value, mostly ASCII.
[[nodiscard]] inline bool IsValidUtf8(std::string_view text) {
  const std::size_t end = EndOfAscii(text, 0);
  return end == text.size() || IsValidUtf8From(text, end);
}

// CutToCharacters for text of more than maxCharacters bytes.
std::string_view CutLongerToCharacters(std::string_view text, std::size_t maxCharacters);

// The longest prefix of text holding at most maxCharacters characters. A
// character is a well-formed sequence or, failing that, a single byte, so the
// cut never splits a sequence.
inline std::string_view CutToCharacters(std::string_view text, std::size_t maxCharacters) {
  // No character is shorter than a byte: text that fits in bytes fits.
  return text.size() <= maxCharacters ? text : CutLongerToCharacters(text, maxCharacters);
}

}  // namespace platform::profile
