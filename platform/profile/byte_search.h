#pragma once
// Finding a byte in a line of a profile file. A line is a few dozen bytes, too
// short for memchr's setup to pay, so where SSE2 is the search goes sixteen
// bytes at a time inline.

#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::profile {

// The position of the first a or b in text at or after from; text.size() when
// there is none.
inline std::size_t FindEither(std::string_view text, std::size_t from, char a, char b) {
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(a);
  const __m128i second = _mm_set1_epi8(b);
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const int found =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, first), _mm_cmpeq_epi8(block, second)));
    if (found) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(found)));
  }
#endif
  while (i < text.size() && text[i] != a && text[i] != b) ++i;
  return i;
}

}  // namespace platform::profile
