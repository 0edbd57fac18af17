#include "app/ui/widgets/qt_own_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace kavelto {

QtOwnTexts::~QtOwnTexts() { Follow(Language::USEnglish); }

void QtOwnTexts::Follow(Language language) {
  const bool french = language == Language::French;
  if (french == installed_) return;
  if (!french) {
    QCoreApplication::removeTranslator(&french_);
    installed_ = false;
    return;
  }
  // Loaded at the first switch to French only: an English start reads nothing.
  if (french_.isEmpty() &&
      !french_.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return;
  installed_ = QCoreApplication::installTranslator(&french_);
}

}  // namespace kavelto
