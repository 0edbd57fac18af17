#pragma once
// The small text rules of profile lines: what a blank is, and quoted values.
// Inline, as a file's parse applies them to every line.

#include <string_view>

namespace platform::profile {

// A UTF-8 byte order mark, which some editors put at the start of a file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Blanks are spaces and tabs; they surround names and values without counting.
[[nodiscard]] constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

constexpr std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

constexpr std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return TrimTrailingBlanks(text);
}

[[nodiscard]] constexpr bool IsAllBlanks(std::string_view text) { return TrimBlanks(text).empty(); }

// True when text is wrapped in one pair of matching double or single quotes.
[[nodiscard]] constexpr bool IsQuoteWrapped(std::string_view text) {
  return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
}

// text without its wrapping pair of quotes, if it has one.
constexpr std::string_view StripQuotes(std::string_view text) {
  return IsQuoteWrapped(text) ? text.substr(1, text.size() - 2) : text;
}

}  // namespace platform::profile
