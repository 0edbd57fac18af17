// The main window's language routines. Messages, file-dialog filters and the
// captions of the other windows are picked by state_.language each time they are
// shown, so setting it is what switches them; Qt's own texts follow its
// catalogue.

#include <QAction>
#include <QComboBox>

#include "app/ui/main_screen/main_screen.h"

namespace kavelto {

void MainScreen::ApplyLanguage(Language language) {
  if (language == Language::French)
    SetFrench();
  else
    SetEnglish();
}

void MainScreen::SetFrench() { SetLanguage(Language::French); }
void MainScreen::SetEnglish() { SetLanguage(Language::USEnglish); }

void MainScreen::SetLanguage(Language language) {
  state_.language = language;
  const bool french = language == Language::French;
  (french ? MnuLangueFr : MnuLangueUS)->setChecked(true);
  // When this changes the selection, Combo1's choice handler runs here; it calls
  // this routine once more, which finds the selection set and goes on.
  Combo1->setCurrentIndex(french ? 1 : 0);
  qtOwnTexts_.Follow(language);
  emit languageSet(language);
  SetMainCaptions();
  if (state_.LoadInProgress == 0) activateWindow();
}

}  // namespace kavelto
