#pragma once
// The texts of the help topics, held for the whole run and rebuilt in the active
// language each time a language is set. Lines are joined with carriage returns;
// an empty line is two carriage returns in a row.

#include <array>
#include <cstddef>
#include <string>

#include "app/common/language.h"

namespace kavelto {

enum class HelpTopic { Concepts, Add, Remove, Edit, Move, Clear, Exit, Go, Save, Options };
inline constexpr std::size_t kHelpTopicCount = 10;

class HelpTexts {
 public:
  HelpTexts() { Build(Language::USEnglish); }

  // Rebuilds every topic text, each from the empty string, in the language.
  void Build(Language language);
  const std::string& Of(HelpTopic topic) const { return texts_[static_cast<std::size_t>(topic)]; }

 private:
  std::array<std::string, kHelpTopicCount> texts_;
};

}  // namespace kavelto
