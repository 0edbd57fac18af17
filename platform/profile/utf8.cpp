/*
 * Recognises one UTF-8 sequence at a time, and builds the validity check and the cut by characters
 * on that. The two differ on a malformed byte: the check fails at once, while the cut counts it as
 * one character and goes on.
 */
#include "platform/profile/utf8.h"

namespace platform::profile {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return 1;
  std::size_t length;
  unsigned char low = 0x80;   // bounds of the second byte, which rule out
  unsigned char high = 0xBF;  // overlong forms, surrogates and > U+10FFFF
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 80 80 would spell U+0000 in three bytes, and ED A0 80 the surrogate U+D800; the narrowed
    // second byte refuses both.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Comes before any read past the lead byte, so a sequence cut off by the end of text is never
  // read beyond it.
  if (text.size() - i < length) return 0;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
  }
  return length;
}

bool IsValidUtf8From(std::string_view text, std::size_t from) {
  // The loop's step jumps over the ASCII after each sequence, so the decoder sees only bytes of
  // 0x80 and above.
  for (std::size_t i = from; i < text.size(); i = EndOfAscii(text, i)) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string_view CutLongerToCharacters(std::string_view text, std::size_t maxCharacters) {
  std::size_t end = 0;
  for (std::size_t count = 0; count < maxCharacters && end < text.size(); ++count) {
    const std::size_t length = Utf8SequenceLength(text, end);
    end += length == 0 ? 1 : length;
  }
  return text.substr(0, end);
}

}  // namespace platform::profile
