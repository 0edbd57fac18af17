#pragma once
// The texts of leaving the session.

#include "app/common/language.h"

namespace kavelto::session_texts {

inline constexpr Text kCannotQuit{"Cannot quit WINDOWS at this time",
                                  "Impossible de quitter WINDOWS en ce moment"};
// The second line of the refusal when the session names the program: the
// program's name, then this.
inline constexpr Text kRefusedBy{" refused to end.", " a refusé de se terminer."};
// The status line while the session waits: the first text, the program's
// name, the second; the third when it cannot name one.
inline constexpr Text kWaitingFor{" Waiting for ", " En attente de "};
inline constexpr Text kWaitingForEnd{" to answer ...", " ..."};
inline constexpr Text kWaitingForPrograms{" Waiting for the programs to answer ...",
                                          " En attente des programmes ..."};

}  // namespace kavelto::session_texts
