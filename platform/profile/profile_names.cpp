#include "platform/profile/profile_names.h"

#include <algorithm>

#include "platform/profile/profile_text.h"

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
  const bool blanksOnly = !mended.empty() && IsAllBlanks(mended);
  if (blanksOnly || IsQuoteWrapped(TrimBlanks(mended))) return '"' + mended + '"';
  return mended;
}

}  // namespace platform::profile
