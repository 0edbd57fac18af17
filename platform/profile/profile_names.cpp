#include "platform/profile/profile_names.h"

#include <algorithm>

#include "platform/profile/profile_text.h"
#include "platform/profile/utf8.h"
#include "platform/profile/windows_1252.h"

namespace platform::profile {

bool IsWritableSectionName(std::string_view name) {
  for (const char c : name) {
    if (c == ']' || c == '=' || c == '\r' || c == '\n') return false;
  }
  const std::string_view trimmed = TrimBlanks(name);
  return trimmed.empty() || (trimmed.front() != '[' && trimmed.front() != ';');
}

bool IsWritableKeyName(std::string_view name) { return !IsAllBlanks(name) && IsWritableSectionName(name); }

std::string MendedValue(std::string_view value) {
  std::string mended(value);
  std::replace_if(
      mended.begin(), mended.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  if (!IsValidUtf8(mended)) mended = Windows1252ToUtf8(mended);
  const bool blankAround = !mended.empty() && (IsBlank(mended.front()) || IsBlank(mended.back()));
  if (blankAround || IsQuoteWrapped(mended)) return '"' + mended + '"';
  return mended;
}

}  // namespace platform::profile
