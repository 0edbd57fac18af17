/*
 * The trims and StripQuotes return narrower views of the caller's text and copy nothing, so a
 * result lasts only as long as the bytes behind it.
 */
#include "platform/profile/profile_text.h"

namespace platform::profile {

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return TrimTrailingBlanks(text);
}

bool IsAllBlanks(std::string_view text) { return TrimBlanks(text).empty(); }

bool IsQuoteWrapped(std::string_view text) {
  // The size test stops a lone quote from serving as both ends.
  return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
}

std::string_view StripQuotes(std::string_view text) {
  return IsQuoteWrapped(text) ? text.substr(1, text.size() - 2) : text;
}

}  // namespace platform::profile
