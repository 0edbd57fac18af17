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

// What the status line shows while a run waits before an entry, followed by
// its description; # stands for the seconds (left, or at most).
inline constexpr Text kStartsIn{"Starts in # s: ", "Lancement dans # s : "};
inline constexpr Text kWaitingForTray{"Waiting for the system tray, # s at most: ",
                                      "Attente de la zone de notification, # s au plus : "};
inline constexpr Text kWaitingForNetwork{"Waiting for the network, # s at most: ",
                                         "Attente du réseau, # s au plus : "};

// The run's summary of the waits that ran out: a heading, then a line each,
// the entry's description first.
inline constexpr Text kWaitsRanOut{"Started without what they waited for:",
                                   "Lancés sans ce qu'ils attendaient :"};
inline constexpr Text kNoTrayAfter{": no system tray after # s", " : pas de zone de notification après # s"};
inline constexpr Text kNoNetworkAfter{": no network after # s", " : pas de réseau après # s"};
// # stands for the number of waits that ran out beyond those listed.
inline constexpr Text kMoreWaitsInLog{"... and # more: every one is in the system log",
                                      "... et # de plus : chacune figure dans le journal système"};

}  // namespace kavelto::launch_texts
