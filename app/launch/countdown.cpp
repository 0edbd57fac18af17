/*
 * Counts ticks up to a fixed length and rebuilds the displayed line on each one, in the language
 * settled at construction. Cancelling just sets a flag that Tick does not look at, so ending the
 * ticks is up to the window.
 */
#include "app/launch/countdown.h"

#include "app/common/number_text.h"

namespace kavelto {
namespace {

constexpr std::string_view kInitialLine = "Initialize ...";
constexpr Text kHint{"Press CANCEL to change settings", "Appuyez sur ANNULER pour interrompre"};
constexpr Text kCancel{"&Cancel", "&Annuler"};
constexpr Text kBeforeNumber{"Remaining time before Automatic Start : ",
                             "Temps restant avant le démarrage automatique : "};
constexpr std::string_view kAfterNumber = " secs.";

}  // namespace

Countdown::Countdown(int lengthSeconds, std::string_view languageCode)
    : length_(lengthSeconds), language_(LanguageOfSetting(languageCode)), line_(kInitialLine) {}

std::string_view Countdown::Hint() const { return kHint.In(language_); }
std::string_view Countdown::CancelCaption() const { return kCancel.In(language_); }

bool Countdown::Tick() {
  ++elapsed_;
  // A length of 10 shows 9 after the first tick and 0 on the last; a length of 0 shows -1 and ends
  // at once.
  const int remaining = length_ - elapsed_;
  line_ = std::string(kBeforeNumber.In(language_)) + SignedText(remaining) + std::string(kAfterNumber);
  // At or past the end, so that no length can leave the window counting forever.
  return elapsed_ >= length_;
}

}  // namespace kavelto
