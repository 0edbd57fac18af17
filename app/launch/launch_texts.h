#pragma once
// The launch engine's notes to the user, for the code that shows them and the
// tests that check them.

#include <string_view>

#include "app/common/language.h"

namespace kavelto::launch_texts {

// Told once a run, when an entry set to Min starts on a desktop that offers no
// way to minimize another program's window (GNOME's, for one).
inline constexpr Text kCannotStartMinimized{
    "This desktop does not let Kavelto start programs minimized: they start in a normal window.",
    "Ce bureau ne permet pas à Kavelto de lancer les programmes réduits : ils démarrent dans une "
    "fenêtre normale."};

// In the status line while the run waits, after its last start, to see whether
// a program just started ends with a failure.
inline constexpr Text kWatchingStarts{
    "Watching the programs just started: Kavelto ends in a few seconds.",
    "Surveillance des programmes lancés : Kavelto se termine dans quelques secondes."};

// A program that ended with a failure soon after its start, in the run's
// report and the system log: the command line, then this, then the status or
// the signal's number.
inline constexpr Text kEndedWithStatus{" : ended at its start with exit status ",
                                       " : arrêté dès son lancement avec le code de sortie "};
inline constexpr Text kEndedBySignal{" : ended at its start by signal ",
                                     " : arrêté dès son lancement par le signal "};
// After either, when the program had a transient scope: where its output is.
inline constexpr std::string_view kJournalOfScope = " - journalctl --user -u ";

}  // namespace kavelto::launch_texts
