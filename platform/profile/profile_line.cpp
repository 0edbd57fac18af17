#include "platform/profile/profile_line.h"

#include "platform/profile/byte_search.h"
#include "platform/profile/profile_text.h"

namespace platform::profile {
namespace {

// "[name]" with anything after the "]" ignored; a "[" without "]" opens nothing.
ProfileLine SectionLine(std::string_view text) {
  const std::size_t close = text.find(']');
  if (close == std::string_view::npos) return {};
  return {LineKind::Section, TrimBlanks(text.substr(1, close - 1)), {}};
}

// "name=value", split at the first "="; a line with an empty name is no key.
ProfileLine KeyLine(std::string_view text) {
  const std::size_t equals = FindEither(text, 0, '=', '=');
  if (equals == text.size()) return {};
  const std::string_view name = TrimBlanks(text.substr(0, equals));
  if (name.empty()) return {};
  return {LineKind::Key, name, StripQuotes(TrimBlanks(text.substr(equals + 1)))};
}

}  // namespace

ProfileLine ParseProfileLine(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty() || text.front() == ';') return {};
  if (text.front() == '[') return SectionLine(text);
  return KeyLine(text);
}

}  // namespace platform::profile
