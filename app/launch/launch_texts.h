#pragma once
// The launch engine's notes to the user, for the code that shows them and the
// tests that check them.

#include "app/common/language.h"

namespace kavelto::launch_texts {

// Told once a run, when an entry set to Min starts on a desktop that offers no
// way to minimize another program's window (GNOME's, for one).
inline constexpr Text kCannotStartMinimized{
    "This desktop does not let Kavelto start programs minimized: they start in a normal window.",
    "Ce bureau ne permet pas à Kavelto de lancer les programmes réduits : ils démarrent dans une "
    "fenêtre normale."};

}  // namespace kavelto::launch_texts
