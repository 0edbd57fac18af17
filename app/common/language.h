#pragma once
// The interface language and the US English / French text pairs. Each text is
// kept with the code that shows it, as one Text holding both versions.

#include <string_view>

namespace kavelto {

enum class Language { USEnglish, French };

struct Text {
  std::string_view us;
  std::string_view fr;

  constexpr std::string_view In(Language language) const { return language == Language::French ? fr : us; }
};

// The language of a stored "Language" setting: exactly "FR" is French.
constexpr Language LanguageOfSetting(std::string_view value) {
  return value == "FR" ? Language::French : Language::USEnglish;
}

}  // namespace kavelto
