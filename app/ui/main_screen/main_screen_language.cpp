// The main window's language routines. Messages, file-dialog filters and the
// captions of the other windows are picked by state_.language each time they are
// shown, so setting it is what switches them; Qt's own texts follow its
// catalogue.

#include <QAction>
#include <QComboBox>

#include "app/ui/main_screen/main_screen.h"
#include "app/ui/main_screen/main_screen_captions.h"
#include "app/ui/main_screen/main_screen_texts.h"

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
  (french ? menus.MnuLangueFr : menus.MnuLangueUS)->setChecked(true);
  // When this changes the selection, Combo1's choice handler runs here; it calls
  // this routine once more, which finds the selection set and goes on.
  controls.Combo1->setCurrentIndex(french ? 1 : 0);
  qtOwnTexts_.Follow(language);
  emit languageSet(language);
  SetMainCaptions(menus, controls, language);
  if (state_.LoadInProgress == 0) activateWindow();
}

// Combo1's choice handler; it also runs when a language routine changes the
// selection, and then finds the selection already set.
void MainScreen::OnLanguageListChosen(int index) {
  ShowStatus(In(main_texts::HintLanguageChosen));
  if (index == 1)
    SetFrench();
  else
    SetEnglish();
  if (state_.LoadInProgress == 0) state_.ConfigChanged = 1;
}

}  // namespace kavelto
