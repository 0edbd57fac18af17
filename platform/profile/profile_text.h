#pragma once
// The small text rules of profile lines: what a blank is, and quoted values.

#include <string_view>

namespace platform::profile {

// A UTF-8 byte order mark, which some editors put at the start of a file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Blanks are spaces and tabs; they surround names and values without counting.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);
bool IsAllBlanks(std::string_view text);

// True when text is wrapped in one pair of matching double or single quotes.
bool IsQuoteWrapped(std::string_view text);

// text without its wrapping pair of quotes, if it has one.
std::string_view StripQuotes(std::string_view text);

}  // namespace platform::profile
