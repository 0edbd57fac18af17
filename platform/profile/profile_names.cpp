/*
 * Checks names and prepares values for a profile file's text. Names are only accepted or refused,
 * while values are altered to fit on one line. AppendMendedValue sorts each value through
 * MendingOf first, so only one with a line break or a non-ASCII byte goes through MendedValue's
 * copy and UTF-8 check. The quoting test stands in both MendedValue and MendingOf and must stay
 * the same in both.
 */
#include "platform/profile/profile_names.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/profile/profile_text.h"
#include "platform/profile/utf8.h"
#include "platform/profile/windows_1252.h"

namespace platform::profile {

bool IsWritableSectionName(std::string_view name) {
  for (const char c : name) {
    if (c == ']' || c == '=' || c == '\r' || c == '\n') return false;
  }
  // Names are written trimmed, so a key " ;x" would become a comment line if its first byte were
  // tested untrimmed.
  const std::string_view trimmed = TrimBlanks(name);
  return trimmed.empty() || (trimmed.front() != '[' && trimmed.front() != ';');
}

bool IsWritableKeyName(std::string_view name) { return !IsAllBlanks(name) && IsWritableSectionName(name); }

std::string MendedValue(std::string_view value) {
  std::string mended(value);
  std::replace_if(
      mended.begin(), mended.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  if (!IsValidUtf8(mended)) mended = Windows1252ToUtf8(mended);
  // Tested after breaks became blanks: "a\n" is now "a " and needs quotes to keep its end.
  const bool blankAround = !mended.empty() && (IsBlank(mended.front()) || IsBlank(mended.back()));
  if (blankAround || IsQuoteWrapped(mended)) return '"' + mended + '"';
  return mended;
}

namespace {

// Whether text holds a CR, an LF or a byte above ASCII, looked for eight bytes
// at a time: values are most of a start-up file's bytes.
bool HoldsBreakOrNonAscii(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const auto holdsByte = [](std::uint64_t word, unsigned char byte) {
    // A matching byte becomes 0 in x, and subtracting 1 sets its high bit. The borrow may also
    // mark a higher byte, but only above a true match, so the yes or no stays exact.
    const std::uint64_t x = word ^ (kOnes * byte);
    return (x - kOnes) & ~x & kHighBits;
  };
  std::size_t i = 0;
  for (std::uint64_t word; i + sizeof word <= text.size(); i += sizeof word) {
    std::memcpy(&word, text.data() + i, sizeof word);
    if ((word & kHighBits) | holdsByte(word, '\r') | holdsByte(word, '\n')) return true;
  }
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n' || static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

}  // namespace

ValueMending MendingOf(std::string_view value) {
  if (HoldsBreakOrNonAscii(value)) return ValueMending::More;
  const bool blankAround = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
  return blankAround || IsQuoteWrapped(value) ? ValueMending::Quotes : ValueMending::None;
}

void AppendMendedValue(std::string& out, std::string_view value) {
  switch (MendingOf(value)) {
    case ValueMending::None:
      out += value;
      return;
    case ValueMending::Quotes:
      out.append("\"").append(value).append("\"");
      return;
    case ValueMending::More:
      out += MendedValue(value);
      return;
  }
}

}  // namespace platform::profile
