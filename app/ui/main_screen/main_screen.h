#pragma once
// The program's main window: the start-up list in four columns (and the hidden
// fifth), the toolbar, the menu bar, the status line and the date-and-time panel.
// Its controls and menu items (MainControls, MainMenus) are named as the program
// names them, and each carries that name as its objectName. The window draws
// the list from ProgramState and turns gestures into the list, file and option
// commands; small collaborators beside it do each one job.

#include <QDateTime>
#include <QMainWindow>
#include <functional>
#include <unordered_map>

#include "app/common/dialogs.h"
#include "app/common/language.h"
#include "app/launch/startup_sequence.h"
#include "app/startlist/program_state.h"
#include "app/ui/main_screen/desktop_commands.h"
#include "app/ui/main_screen/list_display.h"
#include "app/ui/main_screen/list_edit_commands.h"
#include "app/ui/main_screen/main_controls.h"
#include "app/ui/main_screen/main_menus.h"
#include "app/ui/main_screen/main_screen_ports.h"
#include "app/ui/main_screen/message_yield.h"
#include "app/ui/main_screen/move_mode.h"
#include "app/ui/main_screen/security_commands.h"
#include "app/ui/main_screen/starting_pointer.h"
#include "app/ui/main_screen/window_services.h"
#include "app/ui/widgets/qt_own_texts.h"

namespace kavelto {

class MainScreen : public QMainWindow {
  Q_OBJECT

  // Made first: what the controls are placed on and the list they view.
  ProgramState& state_;
  Dialogs& dialogs_;
  WindowServices services_;
  QWidget* client_;
  StartupListModel* listModel_;

 public:
  MainScreen(ProgramState& state, Dialogs& dialogs, const WindowServices& services,
             QWidget* parent = nullptr);

  // The window's sides of the start-up sequence (see WindowCompanions) and of
  // the launch engine.
  StartupView& StartupPort() { return startupView_; }
  LaunchView& LaunchPort() { return launchView_; }

  // The date and time the panel shows; the system clock unless replaced.
  void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
  // The desktop session is ending: a close is then accepted without a question.
  void SessionEnding() { sessionEnding_ = true; }

  // The language routines: the menu items, Combo1 and the settings load call them.
  void SetFrench();
  void SetEnglish();
  void ApplyLanguage(Language language);

  void ShowList() { display_.ShowList(); }
  void ShowStatus(std::string_view text);
  // Go: runs the list, and ends the program. A run's yields let input in
  // meanwhile; Go does nothing while a run is under way (MessageYield). A run
  // that returns stopped at its save, before starting anything.
  void RunList();

  MainControls controls;
  MainMenus menus;
  MoveMode moveMode;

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
  friend class MainScreenStartupView;
  friend class MainScreenLaunchView;

  // Which gesture runs which command (main_screen_wiring.cpp).
  void ConnectToolbar();
  void ConnectColumns();
  void ConnectMenus();
  void RegisterHints();
  void OnColumnKey(ListColumn* column, int key);

  // What the commands do (main_screen_commands.cpp).
  void OnSave();
  void OnOptionToggled(int Settings::*option, bool checked);
  void OnTimeOutChosen(int seconds);
  void OnLanguageListChosen(int index);
  void SetLanguage(Language language);
  void OpenEntryDialog(void (*open)(const EntryDialogServices&, QWidget*));
  void OpenShutDown();
  void OpenAbout();
  void ShowIdleBannerAndClock();

  std::string_view In(const Text& text) const { return text.In(state_.language); }

  ListDisplay display_{state_, *listModel_, controls};
  ListEditCommands listCommands_{state_, dialogs_, display_, controls, moveMode};
  SecurityCommands securityCommands_;
  DesktopCommands desktopCommands_;
  StartingPointer pointer_{*this};
  MessageYield yields_;
  MainScreenStartupView startupView_{*this};
  MainScreenLaunchView launchView_{*this};
  MainScreenEntryDialogHost entryDialogHost_{*this};
  std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
  bool sessionEnding_ = false;
  std::unordered_map<QObject*, const Text*> hints_;
  QtOwnTexts qtOwnTexts_;
};

}  // namespace kavelto
