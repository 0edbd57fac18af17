/*
 * Exercises the edits a user makes to the startup list: adding, replacing, removing, clearing,
 * toggling and moving entries. Each test builds a ProgramState in memory, applies operations to
 * it, and checks the entries, the selected row and the ConfigChanged flag together. Moves can ask
 * or warn, so they take a ScriptedDialogs that supplies prepared answers and records what was
 * shown. Rows carry their original number in their text, which lets a test read the resulting
 * order back from the entries.
 */
#include "app/startlist/list_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scripted_dialogs.h"

namespace kavelto {
namespace {

using testing::ScriptedDialogs;

// Every numbered field repeats the row: row 2 gets "entry 2", c:\p2.exe and c:\d2, so a field left
// behind by a move shows up. ConfigChanged is not touched here, so a 1 found later comes from the
// operation under test.
ProgramState StateWithRows(int count) {
  ProgramState state;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    state.list.entries.push_back({"entry " + n, "c:\\p" + n + ".exe", "On", "Min", "c:\\d" + n});
  }
  return state;
}

// The original row numbers of the entries, in list order.
std::vector<int> RowOrder(const ProgramState& state) {
  std::vector<int> order;
  // Skips the four characters c:\p and lets stoi stop at the dot: c:\p12.exe gives 12. Paths of
  // another shape break this, so entries added in tests that use RowOrder must follow it.
  for (const auto& entry : state.list.entries) order.push_back(std::stoi(entry.ProgramPath.substr(4)));
  return order;
}

TEST(DefaultWorkDir, IsTheFolderOfTheArgumentOrElseOfTheProgram) {
  // The argument is used if there is one, otherwise the program, and the text is cut at its last
  // backslash. For "c:\apps\tool.exe /p c:\a\b" the argument is "/p c:\a\b", which gives "/p
  // c:\a". The backslash stays when it ends a root, as in C:\. An argument without a backslash
  // gives an empty proposal and does not fall back to the program's folder.
  const struct {
    const char* commandLine;
    const char* proposal;
  } rows[] = {
      {"C:\\WINDOWS\\NOTEPAD.EXE", "C:\\WINDOWS"},
      {"C:\\X.EXE", "C:\\"},
      {"notepad c:\\docs\\letter.txt", "c:\\docs"},
      {"notepad readme.txt", ""},
      {"notepad.exe", ""},
      {"", ""},
      {"c:\\apps\\tool.exe c:\\", "c:\\"},                     // the argument is a root
      {"c:\\apps\\tool.exe \\x", "\\"},                        // a backslash at position 1 is kept
      {"c:\\apps\\tool.exe /p c:\\a\\b", "/p c:\\a"},          // everything after the first space
      {"c:\\apps\\tool.exe ", ""},                             // a trailing blank leaves no argument
      {"C:\\Mes Documents\\x.exe", "Documents"},               // a blank in the folder starts the argument
      {"\"C:\\Mes Documents\\x.exe\"", "C:\\Mes Documents"},   // unless the program is quoted
      {"\"C:\\Mes Documents\\x.exe\" c:\\a\\b.txt", "c:\\a"},  // its argument follows the quote
      {"\"C:\\Mes Documents\\x.exe\"  ", ""},                  // a blank after it: no argument
      {"\"C:\\Open\\x.exe", "C:\\Open"},                       // an unclosed quote runs to the end
  };
  for (const auto& row : rows) EXPECT_EQ(DefaultWorkDir(row.commandLine), row.proposal) << row.commandLine;
}

// Host file names and arguments are case-sensitive, so Add and Edit keep the
// command line exactly as typed, blanks and quotes included.
TEST(AddEntry, AndReplaceEntryKeepTheCommandLineAsTyped) {
  // The proposal applies to the added entry. Forward slashes do not count as folder separators, so
  // /tmp/MyDocs/ReadMe.TXT proposes nothing, while the same path with backslashes does. For the
  // quoted hello.bat the argument is what follows the closing quote, and it has no backslash.
  const struct {
    const char* typed;
    const char* proposal;
  } rows[] = {
      {"C:\\WINDOWS\\NOTEPAD.EXE", "C:\\WINDOWS"},
      {"xterm.exe -T BuildShell -e /bin/sh -c \"sleep 30\"", ""},
      {"mousepad.exe /tmp/MyDocs/ReadMe.TXT", ""},
      {"mousepad.exe C:\\tmp\\MyDocs\\ReadMe.TXT", "C:\\tmp\\MyDocs"},
      {"\"c:\\tmp\\my tools\\hello.bat\" one \"two words\"", ""},
      {"c:\\windows\\notepad.exe", "c:\\windows"},  // a list saved in lower case stays so
      {"  Tabbed\tName.EXE  ", ""},
  };
  for (const auto& row : rows) {
    ProgramState state = StateWithRows(1);
    // One row exists, so the addition lands in row 1 and the replacement hits row 0. Both get the
    // same command line and an empty folder; only the addition fills the folder in.
    AddEntry(state, "Added", row.typed, EntrySwitch::On, WindowState::Minimized, "");
    ReplaceEntry(state, 0, "Edited", row.typed, EntrySwitch::Off, WindowState::Normal, "");
    ASSERT_EQ(state.list.Count(), 2);
    EXPECT_EQ(state.list.entries[1], (ProgramEntry{"Added", row.typed, "On", "Min", row.proposal}))
        << row.typed;
    // WindowState::Normal is stored as "Max" and Minimized as "Min"; those are the words the list
    // holds.
    EXPECT_EQ(state.list.entries[0], (ProgramEntry{"Edited", row.typed, "Off", "Max", ""})) << row.typed;
    // Still 1 after two edits: it is a flag, not a count.
    EXPECT_EQ(state.ConfigChanged, 1);
  }
}

TEST(AddEntry, NeverReplacesATypedWorkingDirectory) {
  ProgramState state;
  // The command line would propose C:\Tools, but the typed D:\Work must win.
  AddEntry(state, "Typed", "C:\\Tools\\T.EXE", EntrySwitch::Off, WindowState::Normal, "D:\\Work");
  AddEntry(state, "Doc", "notepad readme.txt", EntrySwitch::On, WindowState::Normal, "");
  ASSERT_EQ(state.list.Count(), 2);
  EXPECT_EQ(state.list.entries[0], (ProgramEntry{"Typed", "C:\\Tools\\T.EXE", "Off", "Max", "D:\\Work"}));
  // No folder can be derived from "readme.txt", and the new row must not pick up D:\Work from the
  // one before it.
  EXPECT_EQ(state.list.entries[1].WorkingDirectory, "");
}

// The new entry takes row 0, which held c:\d0 before the clear. Anything left over from the old
// row would show here in place of the derived C:\.
TEST(AddEntry, AfterClearTheNewEntryHasOnlyItsOwnWorkingDirectory) {
  ProgramState state = StateWithRows(3);
  ClearEntries(state);
  AddEntry(state, "X", "C:\\X.EXE", EntrySwitch::On, WindowState::Minimized, "");
  ASSERT_EQ(state.list.Count(), 1);
  EXPECT_EQ(state.list.entries[0].WorkingDirectory, "C:\\");
}

TEST(ReplaceEntry, OverwritesTheRowAndKeepsAnEmptyWorkingDirectoryEmpty) {
  ProgramState state = StateWithRows(3);
  // An addition with this command line would get C:\NEW. A replacement must neither derive that
  // nor keep the row's former c:\d1, so a user can empty the field on purpose.
  ReplaceEntry(state, 1, "Edited", "C:\\NEW\\APP.EXE", EntrySwitch::Off, WindowState::Normal, "");
  EXPECT_EQ(state.list.entries[1], (ProgramEntry{"Edited", "C:\\NEW\\APP.EXE", "Off", "Max", ""}));
  EXPECT_EQ(state.list.entries[0].ProgramDescription, "entry 0");
  EXPECT_EQ(state.list.entries[2].ProgramDescription, "entry 2");
  EXPECT_EQ(state.ConfigChanged, 1);
}

TEST(RemoveEntry, LaterEntriesMoveUpAndABadRowChangesNothing) {
  ProgramState state = StateWithRows(4);
  // Selected first so that the test sees the removal reset the selection to -1, which stands for
  // no row.
  state.list.SelectRow(1);
  RemoveEntry(state, 1);
  EXPECT_EQ(RowOrder(state), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(state.list.selectedRow, -1);
  EXPECT_EQ(state.ConfigChanged, 1);

  // Cleared so that a bad row which wrongly marks a change can be noticed.
  state.ConfigChanged = 0;
  // Three entries remain, in rows 0 to 2, so 3 is just past the end although it was valid before
  // the removal.
  RemoveEntry(state, 3);
  RemoveEntry(state, -1);
  EXPECT_EQ(RowOrder(state), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(state.ConfigChanged, 0);
}

TEST(ClearEntries, EmptiesTheListAndMarksChangedEvenWhenAlreadyEmpty) {
  ProgramState state = StateWithRows(2);
  state.list.SelectRow(0);
  ClearEntries(state);
  EXPECT_EQ(state.list.Count(), 0);
  EXPECT_EQ(state.list.selectedRow, -1);

  ProgramState empty;
  ClearEntries(empty);
  EXPECT_EQ(empty.ConfigChanged, 1);
}

TEST(Toggles, FlipTheirTwoValuesAndLeaveOthersButAlwaysMarkChanged) {
  // Matching is exact, case included: "on" and "MIN" stay as they are. The last row puts "On" in
  // the run-state column, where it is not one of the two values and so must not flip.
  const struct {
    const char* before;
    const char* after;
    bool activeColumn;
  } rows[] = {
      {"On", "Off", true},   {"Off", "On", true},   {"on", "on", true},    {"", "", true},
      {"Min", "Max", false}, {"Max", "Min", false}, {"MIN", "MIN", false}, {"On", "On", false},
  };
  for (const auto& row : rows) {
    ProgramState state = StateWithRows(1);
    // A reference into the entry itself. It still refers to the right field after the call because
    // toggling neither adds nor removes rows.
    auto& field = row.activeColumn ? state.list.entries[0].ProgramActive : state.list.entries[0].ProgramStart;
    field = row.before;
    if (row.activeColumn)
      ToggleActive(state, 0);
    else
      ToggleRunState(state, 0);
    EXPECT_EQ(field, row.after) << row.before;
    EXPECT_EQ(state.ConfigChanged, 1) << row.before;
  }

  ProgramState state = StateWithRows(1);
  // Row -1 changes no entry but still sets ConfigChanged, unlike RemoveEntry, which leaves the
  // flag alone for a bad row.
  ToggleActive(state, -1);
  EXPECT_EQ(state.list.entries[0].ProgramActive, "On");
  EXPECT_EQ(state.ConfigChanged, 1);
}

TEST(MoveEntry, ShiftsTheRowsBetweenAndSelectsTheTarget) {
  // The target is the row the entry ends up in, in both directions. Moving 4 to 1 pushes rows 1 to
  // 3 down by one; moving 1 to 4 pulls rows 2 to 4 up, and the entry finishes in row 4, not 3.
  const struct {
    int from, to;
    std::vector<int> order;
  } rows[] = {
      {4, 1, {0, 4, 1, 2, 3, 5}}, {1, 4, {0, 2, 3, 4, 1, 5}}, {0, 5, {1, 2, 3, 4, 5, 0}},
      {5, 0, {5, 0, 1, 2, 3, 4}}, {2, 3, {0, 1, 3, 2, 4, 5}},
  };
  for (const auto& row : rows) {
    ProgramState state = StateWithRows(6);
    ScriptedDialogs dialogs;
    EXPECT_EQ(MoveEntry(state, dialogs, row.from, row.to), MoveOutcome::Moved);
    EXPECT_EQ(RowOrder(state), row.order) << row.from << " to " << row.to;
    // RowOrder reads only the program path, so this checks that the folder travelled with it.
    EXPECT_EQ(state.list.entries[row.to].WorkingDirectory, "c:\\d" + std::to_string(row.from));
    EXPECT_EQ(state.list.selectedRow, row.to);
    EXPECT_EQ(state.ConfigChanged, 1);
    // ConfirmMove is off by default, so the move must go ahead without a question.
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

TEST(MoveEntry, AsksWithDescriptionAndOneBasedTargetWhenConfirmMoveIsOn) {
  const struct {
    Language language;
    Answer answer;
    int from, to;
    const char* text;
    const char* title;
    MoveOutcome outcome;
  } rows[] = {
      {Language::USEnglish, Answer::Yes, 4, 1, "Move 'entry 4' to position 2", "Confirm Move Operation",
       MoveOutcome::Moved},
      {Language::USEnglish, Answer::No, 1, 4, "Move 'entry 1' to position 5", "Confirm Move Operation",
       MoveOutcome::Refused},
      {Language::French, Answer::Yes, 1, 4, "Déplacer 'entry 1' en position 5", "Confirmez déplacement",
       MoveOutcome::Moved},
  };
  for (const auto& row : rows) {
    ProgramState state = StateWithRows(6);
    state.settings.ConfirmMove = 1;
    state.language = row.language;
    // Selects the source so that a refusal can be seen to leave the selection there; a completed
    // move selects the target instead.
    state.list.SelectRow(row.from);
    ScriptedDialogs dialogs;
    dialogs.answers = {row.answer};
    EXPECT_EQ(MoveEntry(state, dialogs, row.from, row.to), row.outcome);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The question counts positions from one: target row 1 is shown as position 2, and row 4 as
    // position 5.
    EXPECT_EQ(dialogs.shown[0].text, row.text);
    EXPECT_EQ(dialogs.shown[0].title, row.title);
    EXPECT_EQ(dialogs.shown[0].style, MB_YESNO | MB_ICONQUESTION);
    if (row.outcome == MoveOutcome::Refused) {
      EXPECT_EQ(RowOrder(state), (std::vector<int>{0, 1, 2, 3, 4, 5}));
      EXPECT_EQ(state.list.selectedRow, row.from);
      EXPECT_EQ(state.ConfigChanged, 0);
    } else {
      EXPECT_EQ(state.list.entries[row.to].ProgramDescription, "entry " + std::to_string(row.from));
    }
  }
}

TEST(MoveEntry, WithoutSourceOrOntoItselfMovesNothing) {
  ProgramState state = StateWithRows(3);
  // With confirmation on, the empty record below proves that the same-row check comes before the
  // question.
  state.settings.ConfirmMove = 1;
  ScriptedDialogs dialogs;
  EXPECT_EQ(MoveEntry(state, dialogs, 1, 1), MoveOutcome::SameRow);
  EXPECT_EQ(MoveEntry(state, dialogs, 1, -1), MoveOutcome::SameRow);  // a click on no row
  EXPECT_TRUE(dialogs.shown.empty());

  // One answer for each of the two warnings expected next.
  dialogs.answers = {Answer::Ok, Answer::Ok};
  EXPECT_EQ(MoveEntry(state, dialogs, -1, 2), MoveOutcome::NoSource);
  state.language = Language::French;
  // The warning follows the state's current language, so the same call now speaks French.
  EXPECT_EQ(MoveEntry(state, dialogs, -1, 0), MoveOutcome::NoSource);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, "To move a program , you must FIRST select it !");
  EXPECT_EQ(dialogs.shown[1].text, "Pour déplacer un programme, vous devez d'abord le sélectionner");
  EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(dialogs.shown[0].title, "Kavelto");
  EXPECT_EQ(dialogs.beeps, 0);

  EXPECT_EQ(RowOrder(state), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(state.ConfigChanged, 0);
}

// Each entry's conditions belong to it: an add gives them, an edit of the five
// fields keeps them, and a move or a removal takes them along with the entry.
TEST(Conditions, StayWithTheirEntryThroughEveryOperation) {
  ProgramState state = StateWithRows(4);
  const EntryConditions tray{0, 30, std::nullopt};
  const EntryConditions staggered{5, std::nullopt, 60};
  SetConditions(state, 1, tray);
  // The added entry is named p4 because rows 0 to 3 are taken, which lets RowOrder track it as 4.
  AddEntry(state, "Added", "c:\\p4.exe", EntrySwitch::On, WindowState::Normal, "", staggered);
  // Takes no conditions, so those set on row 1 must survive although the other fields are
  // overwritten.
  ReplaceEntry(state, 1, "Edited", "c:\\p1.exe", EntrySwitch::Off, WindowState::Normal, "");
  ScriptedDialogs dialogs;
  ASSERT_EQ(MoveEntry(state, dialogs, 4, 0), MoveOutcome::Moved);
  // After the move the order is 4, 0, 1, 2, 3, so row 3 holds entry 2. Removing it leaves 4, 0, 1,
  // 3, with the conditions of 4 in row 0 and those of 1 in row 2.
  RemoveEntry(state, 3);
  ASSERT_EQ(RowOrder(state), (std::vector<int>{4, 0, 1, 3}));
  const std::vector<EntryConditions> expected = {staggered, {}, tray, {}};
  for (std::size_t row = 0; row < expected.size(); ++row)
    EXPECT_EQ(state.list.entries[row].conditions, expected[row]) << row;
  EXPECT_EQ(state.list.entries[2].ProgramDescription, "Edited");
}

}  // namespace
}  // namespace kavelto
