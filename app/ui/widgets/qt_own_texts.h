#pragma once
// Qt's own texts (the standard buttons of the message boxes, the file dialogs,
// the edit fields' menus) in the interface language: Qt's French catalogue
// (qtbase_fr.qm, Debian's qt6-translations-l10n) is installed while the language
// is French and removed again for US English. Without the catalogue they stay
// in English.

#include <QTranslator>

#include "app/common/language.h"

namespace kavelto {

class QtOwnTexts {
 public:
  QtOwnTexts() = default;
  ~QtOwnTexts();
  QtOwnTexts(const QtOwnTexts&) = delete;
  QtOwnTexts& operator=(const QtOwnTexts&) = delete;

  // Installs or removes the French catalogue; the widgets already open take the
  // change through Qt's LanguageChange event.
  void Follow(Language language);

 private:
  QTranslator french_;
  bool installed_ = false;
};

}  // namespace kavelto
