#pragma once
// The texts of leaving the session.

#include "app/common/language.h"

namespace kavelto::session_texts {

inline constexpr Text kCannotQuit{"Cannot quit WINDOWS at this time",
                                  "Impossible de quitter WINDOWS en ce moment"};

}  // namespace kavelto::session_texts
