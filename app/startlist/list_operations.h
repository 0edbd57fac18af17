#pragma once
// The operations that change the start-up list. Each keeps the five columns
// aligned (they are drawn from one vector) and marks the configuration changed
// once it has acted, also when the change turned out to be none.

#include <string>
#include <string_view>

#include "app/common/dialogs.h"
#include "app/startlist/program_state.h"

namespace kavelto {

// The working directory Add proposes for a command line: the folder of its
// argument when it has one, else of the program (C:\WINDOWS\NOTEPAD.EXE gives
// C:\WINDOWS, C:\X.EXE gives C:\, a name without a backslash gives nothing). A
// program in double quotes ("C:\My Tools\x.exe" a.txt) ends at its closing quote.
std::string DefaultWorkDir(std::string_view commandLine);

// Appends an entry; an empty workDir becomes DefaultWorkDir of the command line.
// The command line is stored as typed: host file names and arguments are
// case-sensitive, and DOS paths in it are found whatever their case.
void AddEntry(ProgramState& state, std::string_view description, std::string_view commandLine,
              EntrySwitch active, WindowState start, std::string_view workDir,
              const EntryConditions& conditions = {});

// Overwrites the five fields of entry index, whose conditions stay; the command
// line is stored as typed and an empty working directory stays empty.
void ReplaceEntry(ProgramState& state, int index, std::string_view description, std::string_view commandLine,
                  EntrySwitch active, WindowState start, std::string_view workDir);

// Gives entry index these conditions in place of its own.
void SetConditions(ProgramState& state, int index, const EntryConditions& conditions);

void RemoveEntry(ProgramState& state, int index);
void ClearEntries(ProgramState& state);
// "On" <-> "Off" (resp. "Min" <-> "Max"); any other value, or no such row, stays.
void ToggleActive(ProgramState& state, int index);
void ToggleRunState(ProgramState& state, int index);

enum class MoveOutcome {
  SameRow,   // the source row was clicked: nothing happens, move mode stays on
  NoSource,  // no row was selected when move mode began: told so, move mode ends
  Refused,   // the user answered No to the confirmation: move mode stays on
  Moved,     // moved and selected at its new place: move mode ends
};

// Moves entry from to position to, asking first when ConfirmMove is 1.
MoveOutcome MoveEntry(ProgramState& state, Dialogs& dialogs, int from, int to);

}  // namespace kavelto
