#include "platform/dos/text_case.h"

#include <cstddef>

namespace platform {
namespace {

// Every mapping keeps the byte length: ASCII letters are one byte, and the
// accented Latin letters (U+00C0-U+00FE) and Ÿ/ÿ are two bytes in both cases.
// Only well-formed sequences are mapped; any other byte is copied as it is.
constexpr unsigned char kLatin1Lead = 0xC3;  // U+00C0-U+00FF are C3 80..BF
constexpr unsigned char kLatinExtendedLead = 0xC5;
constexpr unsigned char kCapitalYDiaeresisTail = 0xB8;  // Ÿ U+0178 is C5 B8
constexpr unsigned char kSmallYDiaeresisTail = 0xBF;    // ÿ U+00FF is C3 BF
constexpr unsigned char kMultiplicationTail = 0x97;     // × U+00D7
constexpr unsigned char kSharpSTail = 0x9F;             // ß U+00DF has no capital here
constexpr unsigned char kDivisionTail = 0xB7;           // ÷ U+00F7

enum class Case { Upper, Lower };

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Writes the case-mapped form of the character at text[i] into out (one or two
// bytes) and returns how many bytes of text it took.
std::size_t MapCharacter(std::string_view text, std::size_t i, Case to, unsigned char out[2]) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte < 0x80) {
    const bool change = to == Case::Upper ? (byte >= 'a' && byte <= 'z') : (byte >= 'A' && byte <= 'Z');
    out[0] = change ? static_cast<unsigned char>(byte ^ 0x20) : byte;
    return 1;
  }
  const auto tail = static_cast<unsigned char>(i + 1 < text.size() ? text[i + 1] : '\0');
  if (byte == kLatin1Lead && IsContinuation(tail)) {
    out[0] = kLatin1Lead;
    out[1] = tail;
    if (to == Case::Upper) {
      if (tail == kSmallYDiaeresisTail) {
        out[0] = kLatinExtendedLead;
        out[1] = kCapitalYDiaeresisTail;
      } else if (tail >= 0xA0 && tail != kDivisionTail) {
        out[1] = static_cast<unsigned char>(tail - 0x20);  // A0h-BFh to 80h-9Fh
      }
    } else if (tail < 0xA0 && tail != kMultiplicationTail && tail != kSharpSTail) {
      out[1] = static_cast<unsigned char>(tail + 0x20);  // 80h-9Fh to A0h-BFh
    }
    return 2;
  }
  if (byte == kLatinExtendedLead && tail == kCapitalYDiaeresisTail) {
    out[0] = to == Case::Lower ? kLatin1Lead : kLatinExtendedLead;
    out[1] = to == Case::Lower ? kSmallYDiaeresisTail : kCapitalYDiaeresisTail;
    return 2;
  }
  out[0] = byte;
  return 1;
}

std::string Map(std::string_view text, Case to) {
  std::string result(text.size(), '\0');
  unsigned char mapped[2];
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = MapCharacter(text, i, to, mapped);
    for (std::size_t k = 0; k < length; ++k) result[i + k] = static_cast<char>(mapped[k]);
    i += length;
  }
  return result;
}

}  // namespace

std::string UCase(std::string_view text) { return Map(text, Case::Upper); }
std::string LCase(std::string_view text) { return Map(text, Case::Lower); }

// Compares the upper-case forms character by character, without building them.
// Mapping keeps byte positions, and where one text has a two-byte letter and the
// other a single byte, the upper-case bytes differ, so a lock-step walk is exact.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char upperA[2];
  unsigned char upperB[2];
  for (std::size_t i = 0; i < a.size();) {
    const std::size_t length = MapCharacter(a, i, Case::Upper, upperA);
    if (MapCharacter(b, i, Case::Upper, upperB) != length) return false;
    for (std::size_t k = 0; k < length; ++k)
      if (upperA[k] != upperB[k]) return false;
    i += length;
  }
  return true;
}

}  // namespace platform
