#pragma once
// The messages of the start-up sequence's closing steps, for the code that
// shows them and the tests that check them.

#include "app/common/language.h"

namespace kavelto::startup_texts {

inline constexpr Text kExitWarning{
    "Warning !\r Ending this program will NOT start any of your configured applications\r"
    "Do you still want to Quit ?",
    "Attention !\r Quitter le programme n'éxécutera pas votre liste de lancement\r"
    "Voulez-vous tout de même quitter ?"};
inline constexpr Text kExitTitle{"Exit Trellon", "Quitter Trellon"};
inline constexpr Text kCloseQuestion{"Do you really want to exit the application?",
                                     "Voulez-vous vraiment quitter l'application"};

}  // namespace kavelto::startup_texts
