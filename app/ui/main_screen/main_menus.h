#pragma once
// The main window's menu bar, its items named as the program names them; each
// carries its name as its objectName. Captions are set by SetMainCaptions;
// the time-out and separator captions never change.

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace kavelto {

struct MainMenus {
  // File menu.
  QMenu* MnuFile;
  QAction* MnuOpen;
  QAction* MnuSaveAs;
  QAction* MnuDefault;
  QAction* MnuSep9;
  QAction* MnuExit;
  // List menu.
  QMenu* MnuList;
  QAction* MnuStart;
  QAction* MnuAdd;
  QAction* MnuEdit;
  QAction* MnuRemove;
  QAction* MnuClear;
  QAction* MenuSave;
  QAction* MnuSep10;
  QAction* MnuImportDesktop;
  // Options menu.
  QMenu* MnuOption;
  QAction* MnuConfirmDelete;
  QAction* MnuConfirmExit;
  QAction* MnuConfirmMove;
  QAction* MnuSep7;
  QAction* MnuProgMan;
  QAction* MnuSaveOnExit;
  QMenu* MnuTimeOut;
  QAction* MnuFiveSecs;
  QAction* Mnu10Secs;
  QAction* Mnu30Secs;
  QAction* MnuSep4;
  QMenu* MnuLangue;
  QAction* MnuLangueUS;
  QAction* MnuLangueFr;
  QAction* MnuSep8;
  QAction* MnuSecurity;
  QAction* MnuDefinePassword;
  QAction* MnuSep11;
  QAction* MnuSessionStart;
  QAction* MnuSkipRunning;
  // A command on the menu bar itself.
  QAction* MnuDown;
  // Help menu.
  QMenu* MnuHelp;
  QAction* MnuHelpX;
  QAction* MnuAbout;
  QAction* MnuSep6;
  QAction* MnuDoc;
  QAction* MnuReadMe;
};

// The menus on bar, owned by owner, with their shortcuts and check items; the
// time-out items and the language items are each one exclusive group.
MainMenus BuildMainMenus(QMenuBar* bar, QWidget* owner);

}  // namespace kavelto
