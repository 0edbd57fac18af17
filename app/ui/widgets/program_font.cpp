/*
 * Builds the font from families tried in order and sets it as the application's default.
 */
#include "app/ui/widgets/program_font.h"

#include <QApplication>

namespace kavelto {

QFont ProgramFont() {
  QFont font;
  font.setFamilies({"MS Sans Serif", "Liberation Sans", "Arimo", "Arial", "Nimbus Sans"});
  font.setPointSizeF(8.25);
  return font;
}

void UseProgramFont() { QApplication::setFont(ProgramFont()); }

}  // namespace kavelto
