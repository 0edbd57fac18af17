/*
 * Writes the window's translated captions in one pass, so a second call with another language
 * relabels the same menus and headings in place. Each text is a Text that yields its wording for
 * the given language; a menu is captioned through its menuAction. The language list is filled
 * separately, with names that do not depend on the current language.
 */
#include "app/ui/main_screen/main_screen_captions.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

#include "app/ui/main_screen/desktop_captions.h"
#include "app/ui/main_screen/main_captions.h"
#include "app/ui/security/security_captions.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {

// Needs both structs filled, so MainScreen calls it after placing the controls and building the
// menus. The time-out items and MnuDoc are absent because they got their fixed text when built.
void SetMainCaptions(const MainMenus& m, const MainControls& c, Language language) {
  const auto set = [language](QAction* action, const Text& text) {
    action->setText(ToQString(text.In(language)));
  };
  set(m.MnuFile->menuAction(), main_captions::MnuFile);
  set(m.MnuOpen, main_captions::MnuOpen);
  set(m.MnuSaveAs, main_captions::MnuSaveAs);
  set(m.MnuDefault, main_captions::MnuDefault);
  set(m.MnuExit, main_captions::MnuExit);
  set(m.MnuList->menuAction(), main_captions::MnuList);
  set(m.MnuStart, main_captions::MnuStart);
  set(m.MnuAdd, main_captions::MnuAdd);
  set(m.MnuEdit, main_captions::MnuEdit);
  set(m.MnuRemove, main_captions::MnuRemove);
  set(m.MnuClear, main_captions::MnuClear);
  set(m.MenuSave, main_captions::MenuSave);
  set(m.MnuImportDesktop, desktop_captions::MnuImportDesktop);
  set(m.MnuOption->menuAction(), main_captions::MnuOption);
  set(m.MnuConfirmDelete, main_captions::MnuConfirmDelete);
  set(m.MnuConfirmExit, main_captions::MnuConfirmExit);
  set(m.MnuConfirmMove, main_captions::MnuConfirmMove);
  set(m.MnuProgMan, main_captions::MnuProgMan);
  set(m.MnuSaveOnExit, main_captions::MnuSaveOnExit);
  set(m.MnuTimeOut->menuAction(), main_captions::MnuTimeOut);
  set(m.MnuLangue->menuAction(), main_captions::MnuLangue);
  set(m.MnuLangueUS, main_captions::MnuLangueUS);
  set(m.MnuLangueFr, main_captions::MnuLangueFr);
  set(m.MnuSecurity, security_captions::MnuSecurity);
  set(m.MnuDefinePassword, security_captions::MnuDefinePassword);
  set(m.MnuSessionStart, desktop_captions::MnuSessionStart);
  set(m.MnuSkipRunning, desktop_captions::MnuSkipRunning);
  set(m.MnuDown, main_captions::MnuDown);
  set(m.MnuHelp->menuAction(), main_captions::MnuHelp);
  set(m.MnuHelpX, main_captions::MnuHelpX);
  set(m.MnuAbout, main_captions::MnuAbout);
  set(m.MnuReadMe, main_captions::MnuReadMe);
  // The headings are labels, not actions, so they bypass set and take their text through
  // ShownCaption.
  c.Label1->setText(ShownCaption(main_captions::Label1.In(language)));
  c.Label2->setText(ShownCaption(main_captions::Label2.In(language)));
  c.Label3->setText(ShownCaption(main_captions::Label3.In(language)));
  c.Label4->setText(ShownCaption(main_captions::Label4.In(language)));
}

void FillLanguageList(QComboBox& combo) {
  // Clearing and the first addItem both change the current index, which would otherwise emit a
  // signal as if the user had chosen. The block ends when the function returns.
  const QSignalBlocker quiet(combo);
  combo.clear();
  // The order fixes the indexes, 0 here and 1 for the next, on which any reader of the choice by
  // index depends. Index 0 is current afterwards.
  combo.addItem(main_captions::kUsEnglishItem);
  combo.addItem(main_captions::kFrancaisItem);
}

}  // namespace kavelto
