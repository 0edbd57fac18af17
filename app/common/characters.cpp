/*
 * Cuts and counts UTF-8 text by stepping from one lead byte to the next. FirstCharacters turns a
 * character count into a byte offset and the other cuts build on it, so they agree on where
 * characters begin. Non-empty results are views into the caller's text, which must outlive them.
 */
#include "app/common/characters.h"

namespace kavelto {
namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The byte length of the character that starts at text[at]: its lead byte and
// the continuation bytes that follow it, at most three.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  // text[at] is read unchecked, so at must be below text.size(); the loops that call this test
  // that first.
  const auto lead = static_cast<unsigned char>(text[at]);
  // A stray continuation byte such as 0x80 falls through to 1, so a scan still moves forward.
  const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t length = 1;
  while (length < expected && at + length < text.size() && IsContinuation(text[at + length])) ++length;
  return length;
}

std::size_t ByteLengthOf(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  for (; characters > 0 && at < text.size(); --characters) at += CharacterLength(text, at);
  return at;
}

}  // namespace

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  return text.substr(0, ByteLengthOf(text, count));
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += CharacterLength(text, at)) ++count;
  return count;
}

std::string_view WithoutLastCharacters(std::string_view text, std::size_t count) {
  const std::size_t total = CharacterCount(text);
  return total <= count ? std::string_view() : FirstCharacters(text, total - count);
}

std::string_view LastCharacters(std::string_view text, std::size_t count) {
  // With "aéb" (4 bytes) and count 2 the prefix is "a", so the cut starts at byte 1.
  return text.substr(WithoutLastCharacters(text, count).size());
}

}  // namespace kavelto
