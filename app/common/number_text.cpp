/*
 * Converts between decimal text and int, with parsing that stops at the first non-digit.
 */
#include "app/common/number_text.h"

#include <algorithm>

namespace kavelto {

int NumberOf(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  const bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // Clamping at each digit prevents overflow however many follow. The limit is 32768 so that
    // "-40000" can reach -32768, while "40000" ends as 32767.
    value = std::min(value * 10 + (text[at] - '0'), 32768L);
  }
  return static_cast<int>(negative ? -value : std::min(value, 32767L));
}

std::string SignedText(int value) { return value < 0 ? std::to_string(value) : " " + std::to_string(value); }

}  // namespace kavelto
