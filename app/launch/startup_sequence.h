#pragma once
// The spine of a run of the program: the main window's load handler, the
// configuration load (also run again by Open), and the ways the program ends.

#include <functional>
#include <string>

#include "app/common/dialogs.h"
#include "app/launch/startup_view.h"
#include "app/startlist/program_state.h"

namespace kavelto {

// The steps of the start-up that other parts of the program supply. A step left
// empty does nothing.
struct StartupHooks {
  // Reads the stored password ("Security2") into settings.CurrentPassword.
  std::function<void()> LoadPassword;
  // Runs the list once the countdown has run out: starts every active entry and
  // ends the program.
  std::function<void()> RunStartupList;
};

// Where a request to close the main window comes from.
enum class CloseSource { User, SessionEnd };
enum class CloseOutcome { KeepOpen, Close };

class StartupSequence {
 public:
  StartupSequence(ProgramState& state, StartupView& view, Dialogs& dialogs, StartupHooks hooks);

  // The main window's load handler: ends at once, after saying why, when the
  // program's folder or the Windows directory cannot be trusted, and for a second
  // copy; else shows the window, picks the start-up file and loads the
  // configuration.
  void OnLoad();

  // Settings, language, title and list; then the password gate, and for a
  // non-empty list the countdown and, unless it was cancelled, the run.
  void LoadConfiguration();

  // Offers to save, asks the exit warning when ConfirmExit is on, and ends the
  // program; returns only when the user chose to stay.
  void ExitProgram();

  // The closing of the main window. Only the end of the desktop session closes
  // it; otherwise the program ends from inside ExitProgram or stays.
  CloseOutcome OnCloseRequest(CloseSource source);

 private:
  void TellIfWindowsDirectoryIsReadOnly();
  bool LoadSettingsAndList();
  void ReadSettingsAndList();
  void ShowLoadFailure(const std::exception& failure);
  void ShowBusy(bool busy);
  void PasswordGate();
  bool ListIsEmpty() const;

  ProgramState& state_;
  StartupView& view_;
  Dialogs& dialogs_;
  StartupHooks hooks_;
  // What the window was last told to show.
  StartupScreen screen_;
  // The DOS path of the file the load is reading (WIN.INI, then the list);
  // empty between the reads.
  std::string fileBeingRead_;
};

}  // namespace kavelto
