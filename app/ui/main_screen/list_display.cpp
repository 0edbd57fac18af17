/*
 * Keeps the five columns and the program icon in step with the list in state_. A selection goes to
 * the list first, and the columns then follow the list's own selectedRow, not the row that was
 * asked for. SelectRow works out the icon from the stored command line, while SelectRunRow is
 * handed the program and an icon cache and leaves the scrolling to ScrollToSelection.
 */
#include "app/ui/main_screen/list_display.h"

#include <QLabel>

#include "app/ui/widgets/list_column.h"
#include "app/ui/widgets/program_icon.h"
#include "app/ui/widgets/startup_list_model.h"

namespace kavelto {

void ListDisplay::ShowList() {
  const MainControls& c = controls_;
  // Showing the list is no selection by the user: the columns stay quiet meanwhile.
  const QSignalBlocker quiet[] = {QSignalBlocker(c.List1), QSignalBlocker(c.List2), QSignalBlocker(c.List3),
                                  QSignalBlocker(c.List4), QSignalBlocker(c.List5)};
  // The blockers last until the function returns, so they cover both the refresh and the
  // selection. The refresh comes first so that the row to select exists in the columns.
  model_.Refresh();
  for (ListColumn* column : {c.List1, c.List2, c.List3, c.List4, c.List5})
    column->ShowSelectedRow(state_.list.selectedRow);
}

void ListDisplay::RowChanged(int row) { model_.RowChanged(row); }

void ListDisplay::SelectRow(int row) {
  const MainControls& c = controls_;
  state_.list.SelectRow(row);
  for (ListColumn* column : {c.List1, c.List2, c.List3, c.List4, c.List5})
    column->ShowSelectedRow(state_.list.selectedRow);
  RefreshProgramIcon();
}

void ListDisplay::RefreshProgramIcon() {
  const int row = state_.list.selectedRow;
  // Without a valid selection the command line is empty, which avoids indexing outside the
  // entries.
  const std::string commandLine = state_.list.HasRow(row) ? state_.list.entries[row].ProgramPath : "";
  ShowIconOf(WhatStarts(state_.WindowsDirectory, commandLine), nullptr);
}

void ListDisplay::SelectRunRow(int row, const ProgramToStart& program, ProgramIconCache& icons) {
  const MainControls& c = controls_;
  state_.list.SelectRow(row);
  for (ListColumn* column : {c.List1, c.List2, c.List3, c.List4, c.List5})
    column->ShowSelectedRowUnscrolled(state_.list.selectedRow);
  ShowIconOf(program, &icons);
}

void ListDisplay::ScrollToSelection() {
  const MainControls& c = controls_;
  for (ListColumn* column : {c.List1, c.List2, c.List3, c.List4, c.List5}) column->ScrollToCurrentRow();
}

// A null icons means the icon is shown without a cache. For a program that lacks an association
// the function returns early, and the previous icon stays.
void ListDisplay::ShowIconOf(const ProgramToStart& program, ProgramIconCache* icons) {
  if (program.LacksAssociation()) return;
  if (icons)
    icons->Show(*controls_.AppIcon, program.IconFile());
  else
    ShowProgramIcon(*controls_.AppIcon, program.IconFile());
}

}  // namespace kavelto
