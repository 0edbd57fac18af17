/*
 * Converts between UTF-16 file bytes and UTF-8 text, one character at a time. Reading joins two
 * bytes into a unit and a surrogate pair into one character, then appends it as UTF-8; writing
 * takes the same steps backwards. The byte order mark gets no special case: it is the character
 * U+FEFF and passes through like the rest. Malformed input stops neither direction: reading
 * replaces it and clears reversible, writing takes the byte as Windows-1252.
 */
#include "platform/profile/utf16.h"

#include <cstdint>

#include "platform/profile/utf8.h"
#include "platform/profile/windows_1252.h"

namespace platform::profile {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// bytes[i + 1] must exist, which Utf16ToUtf8 checks before each call. Any form but little-endian
// is read as big-endian.
char32_t UnitAt(std::string_view bytes, std::size_t i, TextForm form) {
  const auto first = static_cast<unsigned char>(bytes[i]);
  const auto second = static_cast<unsigned char>(bytes[i + 1]);
  return form == TextForm::Utf16LittleEndian ? char32_t(first | second << 8) : char32_t(first << 8 | second);
}

void AppendUtf8(std::string& out, char32_t c) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (c < 0x80) {
    out += byte(c);
  } else if (c < 0x800) {
    out += byte(0xC0 | c >> 6);
    out += byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += byte(0xE0 | c >> 12);
    out += byte(0x80 | (c >> 6 & 0x3F));
    out += byte(0x80 | (c & 0x3F));
  } else {
    out += byte(0xF0 | c >> 18);
    out += byte(0x80 | (c >> 12 & 0x3F));
    out += byte(0x80 | (c >> 6 & 0x3F));
    out += byte(0x80 | (c & 0x3F));
  }
}

void AppendUnit(std::string& out, char32_t unit, TextForm form) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  if (form == TextForm::Utf16LittleEndian) {
    out += low;
    out += high;
  } else {
    out += high;
    out += low;
  }
}

void AppendUtf16(std::string& out, char32_t c, TextForm form) {
  if (c < 0x10000) return AppendUnit(out, c, form);
  // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give the unit 0xD83D and its lower
  // ten, 0x200, give 0xDE00.
  c -= 0x10000;
  AppendUnit(out, 0xD800 | c >> 10, form);
  AppendUnit(out, 0xDC00 | (c & 0x3FF), form);
}

// The character of the well-formed UTF-8 sequence text[i, i + length).
char32_t CharacterAt(std::string_view text, std::size_t i, std::size_t length) {
  // Indexed by the sequence's length: the lead byte's bits that belong to the character. E2 82 AC
  // keeps 2 of its lead, then grows to 0x82 and 0x20AC.
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t c = static_cast<unsigned char>(text[i]) & kLeadBits[length];
  for (std::size_t k = 1; k < length; ++k) c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return c;
}

}  // namespace

TextForm FormOfFile(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return TextForm::Utf16LittleEndian;
  if (bytes.starts_with("\xFE\xFF")) return TextForm::Utf16BigEndian;
  return TextForm::Bytes;
}

DecodedText Utf16ToUtf8(std::string_view bytes, TextForm form) {
  DecodedText decoded;
  decoded.text.reserve(bytes.size());
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t c = UnitAt(bytes, i, form);
    // The second unit must be there whole, hence i + 3. A high surrogate with no low one after it
    // is replaced alone, and the next unit is decoded on its own.
    if (IsHighSurrogate(c) && i + 3 < bytes.size() && IsLowSurrogate(UnitAt(bytes, i + 2, form))) {
      c = 0x10000 + ((c - 0xD800) << 10) + (UnitAt(bytes, i + 2, form) - 0xDC00);
      i += 2;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = kReplacement;
      decoded.reversible = false;
    }
    AppendUtf8(decoded.text, c);
  }
  if (i < bytes.size()) {
    AppendUtf8(decoded.text, kReplacement);
    decoded.reversible = false;
  }
  return decoded;
}

std::string Utf8ToUtf16(std::string_view text, TextForm form) {
  std::string out;
  // Two bytes of output for each byte of text is the most it takes: an ASCII byte becomes one
  // unit, and a four-byte sequence becomes two.
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      // The single byte may become up to three: 0x80 gives E2 82 AC, so CharacterAt is told the
      // length of the result.
      const std::string character = Windows1252ToUtf8(text.substr(i, 1));
      AppendUtf16(out, CharacterAt(character, 0, character.size()), form);
      ++i;
      continue;
    }
    AppendUtf16(out, CharacterAt(text, i, length), form);
    i += length;
  }
  return out;
}

}  // namespace platform::profile
