#pragma once
// The main window's own list commands: remove, clear, the switches and move
// mode, each asking first where the settings say so.

#include "app/common/dialogs.h"
#include "app/startlist/program_state.h"
#include "app/ui/main_screen/list_display.h"
#include "app/ui/main_screen/move_mode.h"

namespace kavelto {

class ListEditCommands {
 public:
  ListEditCommands(ProgramState& state, Dialogs& dialogs, ListDisplay& display, const MainControls& controls,
                   MoveMode& moveMode)
      : state_(state), dialogs_(dialogs), display_(display), controls_(controls), moveMode_(moveMode) {}

  // Removes the selected entry, after the confirmation when ConfirmDelete is on.
  void RemoveSelected();
  // Empties the list once the user has agreed.
  void ClearWithConfirm();
  // Switches the selected entry with toggle (ToggleActive, ToggleRunState).
  void Toggle(void (*toggle)(ProgramState&, int));
  // The right button over the description column. It leaves the selection as it is.
  void BeginMoveMode();
  // The left button over the description column, once the press has selected its row.
  void MoveStep();

 private:
  void EndMoveMode();
  void ShowStatus(std::string_view text);

  ProgramState& state_;
  Dialogs& dialogs_;
  ListDisplay& display_;
  const MainControls& controls_;
  MoveMode& moveMode_;
};

}  // namespace kavelto
