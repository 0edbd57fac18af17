/*
 * Drives Countdown by calling Tick directly, so the test waits for no real time, and checks the
 * texts after each step. Line keeps its first message until the first Tick; each Tick then takes
 * one second off and returns true when none is left. Cancel is reported through Cancelled and
 * leaves Line as it was.
 */
#include "app/launch/countdown.h"

#include <gtest/gtest.h>

namespace kavelto {
namespace {

TEST(Countdown, CountsDownOnceASecondAndRunsOutAtZero) {
  Countdown countdown(5, "US");
  EXPECT_EQ(countdown.Line(), "Initialize ...");
  EXPECT_EQ(countdown.Hint(), "Press CANCEL to change settings");
  EXPECT_EQ(countdown.CancelCaption(), "&Cancel");
  // Five seconds take five ticks, showing 4, 3, 2, 1 and 0; only the last returns true.
  for (int remaining = 4; remaining >= 0; --remaining) {
    const bool ended = countdown.Tick();
    EXPECT_EQ(countdown.Line(),
              "Remaining time before Automatic Start :  " + std::to_string(remaining) + " secs.");
    EXPECT_EQ(ended, remaining == 0) << remaining;
  }
  EXPECT_FALSE(countdown.Cancelled());
}

TEST(Countdown, FrenchOnlyForTheLanguageCodeFR) {
  Countdown french(30, "FR");
  EXPECT_EQ(french.Hint(), "Appuyez sur ANNULER pour interrompre");
  EXPECT_EQ(french.CancelCaption(), "&Annuler");
  EXPECT_FALSE(french.Tick());
  EXPECT_EQ(french.Line(), "Temps restant avant le démarrage automatique :  29 secs.");
  // The code is matched exactly, so lower case, an empty string and an unknown word all give
  // English.
  for (const char* other : {"US", "fr", "", "Erreur"}) {
    Countdown english(10, other);
    english.Tick();
    EXPECT_EQ(english.Line(), "Remaining time before Automatic Start :  9 secs.") << other;
  }
}

TEST(Countdown, CancelInTheFirstSecondKeepsTheFirstLine) {
  Countdown countdown(5, "US");
  countdown.Cancel();
  EXPECT_TRUE(countdown.Cancelled());
  EXPECT_EQ(countdown.Line(), "Initialize ...");
}

}  // namespace
}  // namespace kavelto
