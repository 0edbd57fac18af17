/*
 * Carries out the edits of the startup list on ProgramState, then has the display redraw what
 * changed: the whole list after a removal, clear or move, one row after a switch. A move takes two
 * gestures: the first marks the source row and changes the cursor, the second takes the row
 * selected by then as its target. The outcome of MoveEntry decides whether move mode ends.
 */
#include "app/ui/main_screen/list_edit_commands.h"

#include <string>

#include "app/startlist/list_operations.h"
#include "app/ui/main_screen/main_screen_texts.h"
#include "app/ui/widgets/list_column.h"
#include "app/ui/widgets/qt_text.h"
#include "app/ui/widgets/status_panel.h"

namespace kavelto {

void ListEditCommands::RemoveSelected() {
  const Language language = state_.language;
  const int row = state_.list.selectedRow;
  if (row < 0) {
    dialogs_.Beep();
    dialogs_.MessageBox(main_texts::RemoveSelectFirst.In(language), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Exactly 1 asks first; OnOptionToggled stores 1 or 0 here.
  if (state_.settings.ConfirmDelete == 1) {
    const std::string question = std::string(main_texts::RemoveText1.In(language)) +
                                 state_.list.entries[row].ProgramDescription + "'\r" +
                                 std::string(main_texts::RemoveText2.In(language));
    if (dialogs_.MessageBox(question, MB_YESNO | MB_ICONQUESTION, main_texts::RemoveTitle.In(language)) !=
        Answer::Yes) {
      return;
    }
  }
  RemoveEntry(state_, row);
  display_.ShowList();
}

void ListEditCommands::ClearWithConfirm() {
  const Language language = state_.language;
  if (dialogs_.MessageBox(main_texts::ClearText.In(language), MB_YESNO | MB_ICONQUESTION,
                          main_texts::ClearTitle.In(language)) != Answer::Yes) {
    return;
  }
  ClearEntries(state_);
  display_.ShowList();
}

void ListEditCommands::Toggle(void (*toggle)(ProgramState&, int)) {
  const int row = state_.list.selectedRow;
  toggle(state_, row);
  display_.RowChanged(row);
}

void ListEditCommands::BeginMoveMode() {
  ShowStatus(main_texts::MoveModeText.In(state_.language));
  controls_.List1->setCursor(Qt::CrossCursor);
  moveMode_.Begin(state_.list.selectedRow);
}

void ListEditCommands::MoveStep() {
  // Outside move mode a press moves nothing and just clears the status line.
  if (!moveMode_.IsOn()) {
    ShowStatus("");
    return;
  }
  switch (MoveEntry(state_, dialogs_, moveMode_.Source(), state_.list.selectedRow)) {
    case MoveOutcome::Moved:
      display_.ShowList();
      // After a move the selected row may hold another entry, so its icon is looked up again.
      display_.RefreshProgramIcon();
      EndMoveMode();
      break;
    case MoveOutcome::NoSource:
      EndMoveMode();
      break;
    // Move mode and the cross cursor stay on, so the next press can pick another target for the
    // same source.
    case MoveOutcome::SameRow:
    case MoveOutcome::Refused:
      break;
  }
}

// Mode and cursor are reset together, so the cross shows only while a move is pending.
void ListEditCommands::EndMoveMode() {
  moveMode_.End();
  controls_.List1->unsetCursor();
}

void ListEditCommands::ShowStatus(std::string_view text) { controls_.StatusLine->setText(ToQString(text)); }

}  // namespace kavelto
