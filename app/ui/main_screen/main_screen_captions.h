#pragma once
// Captions the main window's menus and column headings in a language, and
// fills its language list.

#include "app/common/language.h"
#include "app/ui/main_screen/main_controls.h"
#include "app/ui/main_screen/main_menus.h"

namespace kavelto {

void SetMainCaptions(const MainMenus& menus, const MainControls& controls, Language language);

// Combo1 emptied and filled with its two items, without a choice handler run.
void FillLanguageList(QComboBox& combo);

}  // namespace kavelto
