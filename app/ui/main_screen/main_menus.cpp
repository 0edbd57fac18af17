// The main window's menu bar.

#include "app/ui/main_screen/main_menus.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "app/ui/main_screen/main_captions.h"

namespace kavelto {
namespace {

// The text stays empty here, so that one routine can caption the items and do so again when the
// language changes. An item without a shortcut argument gets an empty key sequence, which means
// none.
QAction* AddAction(QMenu* menu, const char* name, const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  action->setShortcut(shortcut);
  return action;
}

QAction* AddCheckItem(QMenu* menu, const char* name) {
  QAction* item = AddAction(menu, name);
  item->setCheckable(true);
  return item;
}

// A named separator can be found by its objectName like the other items.
QAction* AddSeparator(QMenu* menu, const char* name) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(name);
  return separator;
}

// The menu and the action that stands for it both get the name, since captions are set through
// menuAction. The parent only owns the menu: it appears once the caller adds it to a bar or to
// another menu.
QMenu* AddMenu(QWidget* parent, const char* name) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  return menu;
}

// Menus stand on the bar, and items in a menu, in the order they are added, so moving a line moves
// what the user sees.
void AddFileMenu(MainMenus& m, QMenuBar* bar, QWidget* owner) {
  m.MnuFile = AddMenu(owner, "MnuFile");
  bar->addMenu(m.MnuFile);
  m.MnuOpen = AddAction(m.MnuFile, "MnuOpen", QKeySequence(Qt::CTRL | Qt::Key_O));
  m.MnuSaveAs = AddAction(m.MnuFile, "MnuSaveAs");
  m.MnuDefault = AddAction(m.MnuFile, "MnuDefault", QKeySequence(Qt::CTRL | Qt::Key_D));
  m.MnuSep9 = AddSeparator(m.MnuFile, "MnuSep9");
  m.MnuExit = AddAction(m.MnuFile, "MnuExit");
}

void AddListMenu(MainMenus& m, QMenuBar* bar, QWidget* owner) {
  m.MnuList = AddMenu(owner, "MnuList");
  bar->addMenu(m.MnuList);
  m.MnuStart = AddAction(m.MnuList, "MnuStart", QKeySequence(Qt::Key_F2));
  m.MnuAdd = AddAction(m.MnuList, "MnuAdd", QKeySequence(Qt::CTRL | Qt::Key_A));
  m.MnuEdit = AddAction(m.MnuList, "MnuEdit", QKeySequence(Qt::CTRL | Qt::Key_E));
  m.MnuRemove = AddAction(m.MnuList, "MnuRemove", QKeySequence(Qt::CTRL | Qt::Key_R));
  m.MnuClear = AddAction(m.MnuList, "MnuClear");
  m.MenuSave = AddAction(m.MnuList, "MenuSave", QKeySequence(Qt::CTRL | Qt::Key_S));
}

// MnuOption must exist already, as it is both the parent of the submenu and the menu it is added
// to.
void AddTimeOutMenu(MainMenus& m, QWidget* owner) {
  m.MnuTimeOut = AddMenu(m.MnuOption, "MnuTimeOut");
  m.MnuOption->addMenu(m.MnuTimeOut);
  auto* group = new QActionGroup(owner);
  const auto timeOut = [&](const char* name, const char* caption) {
    QAction* item = AddCheckItem(m.MnuTimeOut, name);
    // The caption is set on the spot because SetMainCaptions does not touch these three items.
    item->setText(caption);
    // A QActionGroup is exclusive by default: checking Mnu30Secs unchecks MnuFiveSecs with no
    // further code.
    group->addAction(item);
    return item;
  };
  m.MnuFiveSecs = timeOut("MnuFiveSecs", main_captions::kFiveSecs);
  m.Mnu10Secs = timeOut("Mnu10Secs", main_captions::kTenSecs);
  m.Mnu30Secs = timeOut("Mnu30Secs", main_captions::kThirtySecs);
  // A starting choice, so the group is never shown without a check. MainScreen connects its menus
  // after they are built, so this check runs no handler.
  m.MnuFiveSecs->setChecked(true);
}

// Works like the time-out submenu, but the items get their text from SetMainCaptions. The group
// belongs to owner, so it lives on after this function returns.
void AddLanguageMenu(MainMenus& m, QWidget* owner) {
  m.MnuLangue = AddMenu(m.MnuOption, "MnuLangue");
  m.MnuOption->addMenu(m.MnuLangue);
  auto* group = new QActionGroup(owner);
  m.MnuLangueUS = AddCheckItem(m.MnuLangue, "MnuLangueUS");
  m.MnuLangueFr = AddCheckItem(m.MnuLangue, "MnuLangueFr");
  group->addAction(m.MnuLangueUS);
  group->addAction(m.MnuLangueFr);
  m.MnuLangueUS->setChecked(true);
}

// The security items follow the language menu; the password definition is
// offered only while protection is on, as in the security dialog.
void AddOptionsMenu(MainMenus& m, QMenuBar* bar, QWidget* owner) {
  m.MnuOption = AddMenu(owner, "MnuOption");
  bar->addMenu(m.MnuOption);
  m.MnuConfirmDelete = AddCheckItem(m.MnuOption, "MnuConfirmDelete");
  m.MnuConfirmExit = AddCheckItem(m.MnuOption, "MnuConfirmExit");
  m.MnuConfirmMove = AddCheckItem(m.MnuOption, "MnuConfirmMove");
  m.MnuSep7 = AddSeparator(m.MnuOption, "MnuSep7");
  m.MnuProgMan = AddCheckItem(m.MnuOption, "MnuProgMan");
  m.MnuSaveOnExit = AddCheckItem(m.MnuOption, "MnuSaveOnExit");
  // The submenu is appended where this call stands, between MnuSaveOnExit and MnuSep4; the
  // language submenu likewise falls between MnuSep4 and MnuSep8.
  AddTimeOutMenu(m, owner);
  m.MnuSep4 = AddSeparator(m.MnuOption, "MnuSep4");
  AddLanguageMenu(m, owner);
  m.MnuSep8 = AddSeparator(m.MnuOption, "MnuSep8");
  m.MnuSecurity = AddAction(m.MnuOption, "MnuSecurity");
  m.MnuDefinePassword = AddAction(m.MnuOption, "MnuDefinePassword");
}

void AddHelpMenus(MainMenus& m, QMenuBar* bar, QWidget* owner) {
  // An action placed straight on the bar, with no menu to open: choosing it triggers the command
  // at once. It stands between Options and Help.
  m.MnuDown = bar->addAction(QString());
  m.MnuDown->setObjectName("MnuDown");
  m.MnuHelp = AddMenu(owner, "MnuHelp");
  bar->addMenu(m.MnuHelp);
  m.MnuHelpX = AddAction(m.MnuHelp, "MnuHelpX", QKeySequence(Qt::CTRL | Qt::Key_F1));
  m.MnuAbout = AddAction(m.MnuHelp, "MnuAbout", QKeySequence(Qt::Key_F5));
  m.MnuSep6 = AddSeparator(m.MnuHelp, "MnuSep6");
  m.MnuDoc = AddAction(m.MnuHelp, "MnuDoc");
  // SetMainCaptions leaves this item out, so its one caption is given here for both languages.
  m.MnuDoc->setText(main_captions::kDocumentation);
  m.MnuReadMe = AddAction(m.MnuHelp, "MnuReadMe");
}

// The desktop session's items close the List and Options menus: the import of
// the desktop's own start-up entries, starting with the session and skipping
// programs already running.
void AddDesktopItems(MainMenus& m) {
  // These items are appended, so they land below MenuSave and MnuDefinePassword only if both menus
  // are already filled.
  m.MnuSep10 = AddSeparator(m.MnuList, "MnuSep10");
  m.MnuImportDesktop = AddAction(m.MnuList, "MnuImportDesktop");
  m.MnuSep11 = AddSeparator(m.MnuOption, "MnuSep11");
  m.MnuSessionStart = AddCheckItem(m.MnuOption, "MnuSessionStart");
  m.MnuSkipRunning = AddCheckItem(m.MnuOption, "MnuSkipRunning");
}

}  // namespace

// The calls fix the bar's order: File, List, Options, MnuDown, Help. AddDesktopItems adds no menu
// of its own and needs MnuList and MnuOption from the earlier calls. The returned pointers do not
// own the items.
MainMenus BuildMainMenus(QMenuBar* bar, QWidget* owner) {
  MainMenus menus{};
  AddFileMenu(menus, bar, owner);
  AddListMenu(menus, bar, owner);
  AddOptionsMenu(menus, bar, owner);
  AddHelpMenus(menus, bar, owner);
  AddDesktopItems(menus);
  return menus;
}

}  // namespace kavelto
