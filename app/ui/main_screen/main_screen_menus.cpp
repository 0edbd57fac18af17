// The main window's menu bar. Captions are set by SetMainCaptions; the time-out
// and separator captions never change.

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "app/ui/main_screen/main_captions.h"
#include "app/ui/main_screen/main_screen.h"

namespace kavelto {

// The action starts with an empty text because its caption depends on the language and is set
// later. The menu owns the action.
QAction* MainScreen::AddAction(QMenu* menu, const char* name, const QKeySequence& shortcut) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  action->setShortcut(shortcut);
  return action;
}

QAction* MainScreen::AddSeparator(QMenu* menu, const char* name) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(name);
  return separator;
}

// The name goes to the menu and to the action that stands for it in its parent, which are separate
// objects. The menu is not attached yet: the caller must add it to the menu bar or to another
// menu.
QMenu* MainScreen::AddMenu(QWidget* parent, const char* name) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  return menu;
}

// CreateDesktopItems appends to MnuList and MnuOption, so both menus must exist before it runs.
// The captions come last, when the actions they are written to have been made.
void MainScreen::CreateMenus() {
  CreateFileMenu();
  CreateListMenu();
  CreateOptionsMenu();
  CreateHelpMenus();
  CreateDesktopItems();
  SetMainCaptions();
}

void MainScreen::CreateFileMenu() {
  MnuFile = AddMenu(this, "MnuFile");
  menuBar()->addMenu(MnuFile);
  MnuOpen = AddAction(MnuFile, "MnuOpen", QKeySequence(Qt::CTRL | Qt::Key_O));
  MnuSaveAs = AddAction(MnuFile, "MnuSaveAs");
  MnuDefault = AddAction(MnuFile, "MnuDefault", QKeySequence(Qt::CTRL | Qt::Key_D));
  MnuSep9 = AddSeparator(MnuFile, "MnuSep9");
  MnuExit = AddAction(MnuFile, "MnuExit");
  connect(MnuOpen, &QAction::triggered, this, &MainScreen::openAsked);
  connect(MnuSaveAs, &QAction::triggered, this, &MainScreen::OnSaveAs);
  connect(MnuDefault, &QAction::triggered, this, &MainScreen::OnUseAsDefault);
  connect(MnuExit, &QAction::triggered, this, &MainScreen::exitAsked);
}

void MainScreen::CreateListMenu() {
  MnuList = AddMenu(this, "MnuList");
  menuBar()->addMenu(MnuList);
  MnuStart = AddAction(MnuList, "MnuStart", QKeySequence(Qt::Key_F2));
  MnuAdd = AddAction(MnuList, "MnuAdd", QKeySequence(Qt::CTRL | Qt::Key_A));
  MnuEdit = AddAction(MnuList, "MnuEdit", QKeySequence(Qt::CTRL | Qt::Key_E));
  MnuRemove = AddAction(MnuList, "MnuRemove", QKeySequence(Qt::CTRL | Qt::Key_R));
  MnuClear = AddAction(MnuList, "MnuClear");
  MenuSave = AddAction(MnuList, "MenuSave", QKeySequence(Qt::CTRL | Qt::Key_S));
  // MnuEdit runs OnEdit directly, while Add, Remove and Clear go through a menu handler that first
  // writes a status text.
  connect(MnuStart, &QAction::triggered, this, &MainScreen::OnMenuStart);
  connect(MnuAdd, &QAction::triggered, this, &MainScreen::OnMenuAdd);
  connect(MnuEdit, &QAction::triggered, this, &MainScreen::OnEdit);
  connect(MnuRemove, &QAction::triggered, this, &MainScreen::OnMenuRemove);
  connect(MnuClear, &QAction::triggered, this, &MainScreen::OnMenuClear);
  connect(MenuSave, &QAction::triggered, this, &MainScreen::OnMenuSave);
}

// Items appear in the order they are added: the options, the time-outs, the languages and the
// security items. Those of CreateDesktopItems follow at the end, because it runs later.
void MainScreen::CreateOptionsMenu() {
  MnuOption = AddMenu(this, "MnuOption");
  menuBar()->addMenu(MnuOption);
  // Makes a checkable item bound to one field of Settings through a member pointer. The handler
  // listens to triggered, which Qt emits when the user picks the item but not on setChecked, so
  // showing a stored setting does not count as a change to it.
  const auto option = [this](const char* name, int Settings::*setting) {
    QAction* item = AddAction(MnuOption, name);
    item->setCheckable(true);
    connect(item, &QAction::triggered, this,
            [this, setting](bool checked) { OnOptionToggled(setting, checked); });
    return item;
  };
  MnuConfirmDelete = option("MnuConfirmDelete", &Settings::ConfirmDelete);
  MnuConfirmExit = option("MnuConfirmExit", &Settings::ConfirmExit);
  MnuConfirmMove = option("MnuConfirmMove", &Settings::ConfirmMove);
  MnuSep7 = AddSeparator(MnuOption, "MnuSep7");
  MnuProgMan = option("MnuProgMan", &Settings::RestoreProgramManager);
  MnuSaveOnExit = option("MnuSaveOnExit", &Settings::AutoSaveOnExit);

  MnuTimeOut = AddMenu(MnuOption, "MnuTimeOut");
  MnuOption->addMenu(MnuTimeOut);
  // An action group is exclusive by default, so checking one time-out clears the mark of the
  // others.
  timeOutGroup_ = new QActionGroup(this);
  // The seconds are captured by value because the handler outlives this call: picking Mnu30Secs
  // runs OnTimeOutChosen(30). The caption is set here since it is the same in both languages.
  const auto timeOut = [this](const char* name, const char* caption, int seconds) {
    QAction* item = AddAction(MnuTimeOut, name);
    item->setText(caption);
    item->setCheckable(true);
    timeOutGroup_->addAction(item);
    connect(item, &QAction::triggered, this, [this, seconds] { OnTimeOutChosen(seconds); });
    return item;
  };
  MnuFiveSecs = timeOut("MnuFiveSecs", main_captions::kFiveSecs, 5);
  Mnu10Secs = timeOut("Mnu10Secs", main_captions::kTenSecs, 10);
  Mnu30Secs = timeOut("Mnu30Secs", main_captions::kThirtySecs, 30);
  // Gives the group a mark to start with. This does not emit triggered, so OnTimeOutChosen does
  // not run and the setting is left alone.
  MnuFiveSecs->setChecked(true);

  MnuSep4 = AddSeparator(MnuOption, "MnuSep4");
  MnuLangue = AddMenu(MnuOption, "MnuLangue");
  MnuOption->addMenu(MnuLangue);
  languageGroup_ = new QActionGroup(this);
  MnuLangueUS = AddAction(MnuLangue, "MnuLangueUS");
  MnuLangueFr = AddAction(MnuLangue, "MnuLangueFr");
  // These two get no handler here; the group just keeps one of them marked. SetLanguage moves the
  // mark whichever way the language was changed.
  for (QAction* item : {MnuLangueUS, MnuLangueFr}) {
    item->setCheckable(true);
    languageGroup_->addAction(item);
  }
  MnuLangueUS->setChecked(true);
  // Appends to MnuOption, so it must follow the creation of that menu; its place here puts the
  // security items below the language submenu.
  CreateSecurityItems();
}

void MainScreen::CreateHelpMenus() {
  // This is an action directly on the menu bar, not a menu, so one click runs OnShutdown. Being
  // added between the two menus, it stands between Options and Help.
  MnuDown = menuBar()->addAction(QString());
  MnuDown->setObjectName("MnuDown");
  connect(MnuDown, &QAction::triggered, this, &MainScreen::OnShutdown);

  MnuHelp = AddMenu(this, "MnuHelp");
  menuBar()->addMenu(MnuHelp);
  MnuHelpX = AddAction(MnuHelp, "MnuHelpX", QKeySequence(Qt::CTRL | Qt::Key_F1));
  MnuAbout = AddAction(MnuHelp, "MnuAbout", QKeySequence(Qt::Key_F5));
  connect(MnuAbout, &QAction::triggered, this, &MainScreen::OnAbout);
  MnuSep6 = AddSeparator(MnuHelp, "MnuSep6");
  // MnuDoc, MnuReadMe and MnuHelpX are connected in ConnectHelp, which can run only after these
  // actions exist.
  MnuDoc = AddAction(MnuHelp, "MnuDoc");
  MnuDoc->setText(main_captions::kDocumentation);
  MnuReadMe = AddAction(MnuHelp, "MnuReadMe");
}

}  // namespace kavelto
