// The main window's own list commands: remove, clear, the toggles and move mode.

#include <string>

#include "app/startlist/list_operations.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/main_screen/main_screen_texts.h"
#include "app/ui/widgets/list_column.h"
#include "app/ui/widgets/startup_list_model.h"

namespace kavelto {

// A negative row means nothing is selected; the user is told so and the list stays as it is. The
// check must come before the question, which reads the entry's description.
void MainScreen::RemoveSelected() {
  const int row = state_.list.selectedRow;
  if (row < 0) {
    dialogs_.Beep();
    dialogs_.MessageBox(In(main_texts::RemoveSelectFirst), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Any value but 1 removes the entry without asking.
  if (state_.settings.ConfirmDelete == 1) {
    const std::string question = std::string(In(main_texts::RemoveText1)) +
                                 state_.list.entries[row].ProgramDescription + "'\r" +
                                 std::string(In(main_texts::RemoveText2));
    if (dialogs_.MessageBox(question, MB_YESNO | MB_ICONQUESTION, In(main_texts::RemoveTitle)) !=
        Answer::Yes) {
      return;
    }
  }
  RemoveEntry(state_, row);
  ShowList();
}

// Asks whatever ConfirmDelete says, since the whole list goes.
void MainScreen::ClearWithConfirm() {
  if (dialogs_.MessageBox(In(main_texts::ClearText), MB_YESNO | MB_ICONQUESTION,
                          In(main_texts::ClearTitle)) != Answer::Yes) {
    return;
  }
  ClearEntries(state_);
  ShowList();
}

void MainScreen::OnMenuRemove() {
  ShowStatus(main_texts::kStatusMnuRemove);
  RemoveSelected();
}

void MainScreen::OnMenuClear() {
  ShowStatus(main_texts::kStatusMnuClear);
  ClearWithConfirm();
}

// Announces the one changed row to the model, which the columns share, instead of showing the
// whole list again.
void MainScreen::OnToggle(void (*toggle)(ProgramState&, int)) {
  const int row = state_.list.selectedRow;
  toggle(state_, row);
  listModel_->RowChanged(row);
}

// The right button over the description column. It leaves the selection as it is.
void MainScreen::OnMoveModeOn() {
  ShowStatus(In(main_texts::MoveModeText));
  List1->setCursor(Qt::CrossCursor);
  moveMode.Begin(state_.list.selectedRow);
}

// The left button over the description column, once the press has selected its row.
void MainScreen::OnMoveStep() {
  if (!moveMode.IsOn()) {
    ShowStatus("");
    return;
  }
  // The source is the row kept by OnMoveModeOn, the target the row just pressed. A move or a
  // missing source ends the mode; the same row or a refusal leaves it on, so the next press can
  // pick another target.
  switch (MoveEntry(state_, dialogs_, moveMode.Source(), state_.list.selectedRow)) {
    case MoveOutcome::Moved:
      // The icon is looked up from the selected row, so it is refreshed after the move has settled
      // the list.
      ShowList();
      RefreshProgramIcon();
      EndMoveMode();
      break;
    case MoveOutcome::NoSource:
      EndMoveMode();
      break;
    case MoveOutcome::SameRow:
    case MoveOutcome::Refused:
      break;
  }
}

// Undoes both things OnMoveModeOn set, the mode and the cross cursor, so they must be kept in
// step.
void MainScreen::EndMoveMode() {
  moveMode.End();
  List1->unsetCursor();
}

}  // namespace kavelto
