#pragma once
// The program's main window: the start-up list in four columns (and the hidden
// fifth), the toolbar, the menu bar, the status line and the date-and-time panel.
// Controls are members named as the program names them, and each carries that
// name as its objectName. The window draws the list from ProgramState and turns
// gestures into the list, file and option commands.

#include <QDateTime>
#include <QMainWindow>
#include <functional>
#include <unordered_map>

#include "app/common/dialogs.h"
#include "app/common/language.h"
#include "app/launch/launch_view.h"
#include "app/launch/startup_sequence.h"
#include "app/launch/startup_view.h"
#include "app/startlist/program_state.h"
#include "app/ui/entry_dialogs/entry_dialog_services.h"
#include "app/ui/main_screen/frame_pacer.h"
#include "app/ui/main_screen/main_screen_ports.h"
#include "app/ui/main_screen/move_mode.h"
#include "app/ui/main_screen/window_services.h"
#include "app/ui/widgets/qt_own_texts.h"
#include "app/ui/widgets/status_panel.h"

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;

namespace kavelto {

class ListColumn;
class StartupListModel;

class MainScreen : public QMainWindow {
  Q_OBJECT

 public:
  MainScreen(ProgramState& state, Dialogs& dialogs, const WindowServices& services,
             QWidget* parent = nullptr);

  // The window's side of the start-up sequence (see WindowCompanions).
  StartupView& StartupPort() { return startupView_; }

  // The date and time the panel shows; the system clock unless replaced.
  void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
  // The desktop session is ending: a close is then accepted without a question.
  void SessionEnding() { sessionEnding_ = true; }

  // The language routines: the menu items, Combo1 and the settings load call them.
  void SetFrench();
  void SetEnglish();

  // What the start-up sequence, the launch engine and the entry dialogs ask of
  // the window (main_screen_ports.h hands these to them).
  void SetMainCaptions();
  void YieldToMessages();
  // A run's yields: at most one a frame (see FramePacer).
  void YieldOncePerFrame();
  void SetBusyPointer(bool busy);
  // A start's busy pointer: shown at once, taken back when the window next
  // takes messages.
  void SetStartingPointer(bool busy);
  void FillLanguageList();
  void ShowOptionChecks();
  void ApplyLanguage(Language language);
  void SetTitle(std::string_view title);
  void ShowList();
  void VerifyPassword();
  bool RunCountdown();
  void ShowStatus(std::string_view text);
  int MeterValue() const;
  void SetMeterValue(int percent);
  void ShowMeter();
  void SelectListRow(int row, const ProgramToStart& program);
  std::string Caption() const;
  // Go: runs the list, and ends the program. Nothing while a run is under way.
  void RunList();

  // Toolbar strip and its controls.
  QFrame* Panel3D1;
  QToolButton* BtnOpen;
  QToolButton* Save;
  QComboBox* Combo1;
  QToolButton* AddRecord;
  QToolButton* EditRecord;
  QToolButton* RemoveRecord;
  QToolButton* ClearList;
  QToolButton* Start;
  QToolButton* HelpMe;
  QProgressBar* MeterBar1;
  QLabel* AppIcon;
  QLabel* VersionId;
  // Column headings and columns.
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  ListColumn* List1;
  ListColumn* List2;
  ListColumn* List3;
  ListColumn* List4;
  ListColumn* List5;
  StatusPanel* StatusLine;
  QLabel* SystemTime;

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

  MoveMode moveMode;

  // Removes the selected entry, after the confirmation when ConfirmDelete is on.
  void RemoveSelected();
  // Empties the list once the user has agreed.
  void ClearWithConfirm();
  // Shows the icon of what the selected entry's command line starts (its
  // program, or the program that opens its document) in AppIcon, looked up
  // afresh.
  void RefreshProgramIcon();

 signals:
  // What the window asks of its companions (WindowCompanions): Open, Exit, a
  // request to close the window; help; a language set.
  void openAsked();
  void exitAsked();
  void closeAsked(CloseSource source);
  void helpAsked();
  void languageSet(Language language);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building the window (main_screen_layout.cpp, main_screen_menus.cpp).
  void CreateToolbar(QWidget* client);
  void CreateColumns(QWidget* client);
  void CreateStatusPanels(QWidget* client);
  void CreateMenus();
  void CreateFileMenu();
  void CreateListMenu();
  void CreateOptionsMenu();
  void CreateHelpMenus();
  void ConnectToolbar();
  void ConnectColumns();
  void RegisterHints();
  void ConnectHelp();
  QMenu* AddMenu(QWidget* parent, const char* name);
  QAction* AddAction(QMenu* menu, const char* name, const QKeySequence& shortcut = {});
  QAction* AddSeparator(QMenu* menu, const char* name);

  // Commands and gestures (main_screen_commands.cpp).
  void OnSave();
  void OnSaveAs();
  void OnUseAsDefault();
  void OnMenuSave();
  void OnOptionToggled(int Settings::*option, bool checked);
  void OnTimeOutChosen(int seconds);
  void OnLanguageListChosen(int index);
  void SetLanguage(Language language);
  void OnRowSelected(int row) { SelectRow(row); }
  // Selects the row in every column and shows its icon (see RefreshProgramIcon).
  void SelectRow(int row);
  // The icon of what program starts, from icons when given; kept when it is a
  // document without association.
  void ShowIconOf(const ProgramToStart& program, ProgramIconCache* icons);
  void OnColumnKey(ListColumn* column, int key);
  void OnMoveModeOn();
  void OnMoveStep();
  void EndMoveMode();
  void OnToggle(void (*toggle)(ProgramState&, int));
  void OnMenuRemove();
  void OnMenuClear();
  void OnShutdown();
  void OnMenuStart();
  void OnAdd();
  void OnEdit();
  void OnMenuAdd();
  void OnAbout();  // main_screen_about.cpp
  // main_screen_security.cpp
  void CreateSecurityItems();
  void SetSecurityCaptions();
  void ShowSecurityItems();
  void OnSecurity();
  void OnDefinePassword();
  void ShowIdleBannerAndClock();
  // main_screen_desktop.cpp
  void CreateDesktopItems();
  void SetDesktopCaptions();
  void ShowDesktopChecks();
  void OnSessionStart(bool checked);
  void OnImportDesktop();

  std::string_view In(const Text& text) const { return text.In(state_.language); }

  ProgramState& state_;
  Dialogs& dialogs_;
  MainScreenStartupView startupView_{*this};
  MainScreenLaunchView launchView_{*this};
  MainScreenEntryDialogHost entryDialogHost_{*this};
  WindowServices services_;
  std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
  bool sessionEnding_ = false;
  // The list as the columns view it (main_screen_layout.cpp).
  StartupListModel* listModel_ = nullptr;
  bool runInProgress_ = false;
  FramePacer runFrames_;
  bool startingPointerShown_ = false;
  bool startingPointerWanted_ = false;
  bool startingPointerRestorePosted_ = false;
  std::unordered_map<QObject*, const Text*> hints_;
  QActionGroup* timeOutGroup_ = nullptr;
  QActionGroup* languageGroup_ = nullptr;
  QtOwnTexts qtOwnTexts_;
};

}  // namespace kavelto
