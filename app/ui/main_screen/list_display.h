#pragma once
// The list as the main window's columns show it: the rows, one selected row
// the same in every column, and the icon of the selected entry's program.

#include "app/launch/program_to_start.h"
#include "app/startlist/program_state.h"
#include "app/ui/main_screen/main_controls.h"

namespace kavelto {

class ProgramIconCache;

class ListDisplay {
 public:
  ListDisplay(ProgramState& state, StartupListModel& model, const MainControls& controls)
      : state_(state), model_(model), controls_(controls) {}

  // The columns draw the list afresh, with its selected row; they keep their
  // place in it.
  void ShowList();
  // One row's fields changed (a switch).
  void RowChanged(int row);
  // Selects the row in every column and shows its icon (see RefreshProgramIcon).
  void SelectRow(int row);
  // Shows the icon of what the selected entry's command line starts (its
  // program, or the program that opens its document) in AppIcon, looked up
  // afresh.
  void RefreshProgramIcon();

  // A run's selection, with what its row starts: the columns scroll to it when
  // ScrollToSelection is next called, and the icon comes from icons.
  void SelectRunRow(int row, const ProgramToStart& program, ProgramIconCache& icons);
  void ScrollToSelection();

 private:
  // The icon of what program starts, from icons when given; kept when it is a
  // document without association.
  void ShowIconOf(const ProgramToStart& program, ProgramIconCache* icons);

  ProgramState& state_;
  StartupListModel& model_;
  const MainControls& controls_;
};

}  // namespace kavelto
