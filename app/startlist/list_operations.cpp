/*
 * Edits the vector of entries behind the start-up list and sets ConfigChanged so that the changes
 * can be saved later. Rows are indexes from 0, and -1 stands for no selection. Operations that
 * overwrite, remove or move a row first check that it exists. Adding and replacing both build a
 * complete entry through MakeEntry, but only adding proposes a working directory. Removing,
 * clearing and moving also set the selection, since the old index may no longer mean the same
 * entry.
 */
#include "app/startlist/list_operations.h"

#include <utility>

#include "app/startlist/startlist_texts.h"

namespace kavelto {
namespace {

using startlist_texts::kMoveSelectFirst;
using startlist_texts::kMoveText1;
using startlist_texts::kMoveText2;
using startlist_texts::kMoveTitle;

ProgramEntry MakeEntry(std::string_view description, std::string_view commandLine, EntrySwitch active,
                       WindowState start, std::string_view workDir, const EntryConditions& conditions) {
  // Five of the six values are strings filled in by position, so a different member order in
  // ProgramEntry could still compile and mix up the columns.
  return ProgramEntry{
      std::string(description),      std::string(commandLine), std::string(ActiveText(active)),
      std::string(StartText(start)), std::string(workDir),     conditions};
}

// Flips a field between its two values; any other value stays as it is.
void Toggle(std::string& field, std::string_view one, std::string_view other) {
  if (field == one)
    field = other;
  else if (field == other)
    field = one;
}

bool ConfirmMove(const ProgramState& state, Dialogs& dialogs, int from, int to) {
  const Language language = state.language;
  std::string text(kMoveText1.In(language));
  text += state.list.entries[from].ProgramDescription;
  text += kMoveText2.In(language);
  // Rows count from 0 here but from 1 for the user: target 2 is shown as 3.
  text += std::to_string(to + 1);
  return dialogs.MessageBox(text, MB_YESNO | MB_ICONQUESTION, kMoveTitle.In(language)) == Answer::Yes;
}

// The text the proposal is taken from: the argument when there is one, else the
// program. A program quoted because of its blanks ends at its closing quote.
std::string_view ProposalSource(std::string_view commandLine) {
  if (commandLine.starts_with('"')) {
    const auto close = commandLine.find('"', 1);
    // The program starts at index 1, so its length is close - 1: in "C:\My Tools\x.exe" the
    // closing quote is at 18 and 17 characters remain. Without a closing quote, npos takes all the
    // rest.
    const std::string_view program =
        commandLine.substr(1, close == std::string_view::npos ? close : close - 1);
    if (close == std::string_view::npos) return program;
    // Searching from the closing quote skips the blanks inside the program's name. Everything
    // after the first blank found is taken, not just one argument.
    const auto space = commandLine.find(' ', close);
    return space == std::string_view::npos ? program : commandLine.substr(space + 1);
  }
  const auto space = commandLine.find(' ');
  return space == std::string_view::npos ? commandLine : commandLine.substr(space + 1);
}

}  // namespace

std::string DefaultWorkDir(std::string_view commandLine) {
  const std::string_view s = ProposalSource(commandLine);
  const auto backslash = s.rfind('\\');
  if (backslash == std::string_view::npos) return {};
  // Position 3 (1-based) is the backslash of a drive root such as C:\, which is kept.
  const std::size_t length = backslash + 1 > 3 ? backslash : backslash + 1;
  // C:\WINDOWS\NOTEPAD.EXE has its last backslash at index 10, so 10 characters remain:
  // C:\WINDOWS. In C:\X.EXE it is at index 2, so 3 are kept: C:\.
  return std::string(s.substr(0, length));
}

void AddEntry(ProgramState& state, std::string_view description, std::string_view commandLine,
              EntrySwitch active, WindowState start, std::string_view workDir,
              const EntryConditions& conditions) {
  const std::string proposed = workDir.empty() ? DefaultWorkDir(commandLine) : std::string(workDir);
  state.list.entries.push_back(MakeEntry(description, commandLine, active, start, proposed, conditions));
  state.ConfigChanged = 1;
}

void ReplaceEntry(ProgramState& state, int index, std::string_view description, std::string_view commandLine,
                  EntrySwitch active, WindowState start, std::string_view workDir) {
  if (!state.list.HasRow(index)) return;
  ProgramEntry& entry = state.list.entries[index];
  // MakeEntry copies everything into a new entry before the assignment, so entry.conditions can be
  // handed over from the row being replaced.
  entry = MakeEntry(description, commandLine, active, start, workDir, entry.conditions);
  state.ConfigChanged = 1;
}

void SetConditions(ProgramState& state, int index, const EntryConditions& conditions) {
  if (!state.list.HasRow(index)) return;
  state.list.entries[index].conditions = conditions;
  state.ConfigChanged = 1;
}

void RemoveEntry(ProgramState& state, int index) {
  if (!state.list.HasRow(index)) return;
  state.list.entries.erase(state.list.entries.begin() + index);
  // The rows behind the removed one have moved up, so an old index could now select a different
  // entry.
  state.list.SelectRow(-1);
  state.ConfigChanged = 1;
}

void ClearEntries(ProgramState& state) {
  state.list.entries.clear();
  state.list.SelectRow(-1);
  state.ConfigChanged = 1;
}

void ToggleActive(ProgramState& state, int index) {
  if (state.list.HasRow(index)) Toggle(state.list.entries[index].ProgramActive, kOn, kOff);
  state.ConfigChanged = 1;
}

void ToggleRunState(ProgramState& state, int index) {
  if (state.list.HasRow(index)) Toggle(state.list.entries[index].ProgramStart, kMin, kMax);
  state.ConfigChanged = 1;
}

MoveOutcome MoveEntry(ProgramState& state, Dialogs& dialogs, int from, int to) {
  // A click that lands on no row leaves the selection, and so the target, unchanged.
  if (to == from || !state.list.HasRow(to)) return MoveOutcome::SameRow;
  // Tested after the target, so a click on no row while nothing is selected counts as SameRow and
  // brings no message.
  if (!state.list.HasRow(from)) {
    dialogs.MessageBox(kMoveSelectFirst.In(state.language), MB_OK | MB_ICONEXCLAMATION);
    return MoveOutcome::NoSource;
  }
  // Asked before the vector is touched, so a refusal needs nothing undone.
  if (state.settings.ConfirmMove == 1 && !ConfirmMove(state, dialogs, from, to)) {
    return MoveOutcome::Refused;
  }
  auto& entries = state.list.entries;
  ProgramEntry moved = std::move(entries[from]);
  const int step = to < from ? -1 : 1;
  // Shifts the rows between the two places by one towards the gap at from. With A B C D, moving 0
  // to 2 gives B C A D, and moving 3 to 1 gives A D B C.
  for (int k = from; k != to; k += step) entries[k] = std::move(entries[k + step]);
  entries[to] = std::move(moved);
  state.list.SelectRow(to);
  state.ConfigChanged = 1;
  return MoveOutcome::Moved;
}

}  // namespace kavelto
