// The main window's gestures: which operation each one runs, move mode, and the
// confirmations and select-first messages.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "app/startlist/startlist_texts.h"
#include "app/ui/entry_dialogs/program_entry_texts.h"
#include "app/ui/main_screen/main_screen_texts.h"
#include "tests/ui/main_screen/main_screen_fixture.h"

namespace kavelto::testing {
namespace {

// How a case acts on its control. Trigger runs a menu action directly, while Shortcut sends the
// key combination to the window and so also tests that the action is bound to it. Key goes to the
// named control itself.
enum class Gesture { Click, DoubleClick, RightPress, Key, Trigger, Shortcut };
// What a gesture must lead to, as ExpectOperation checks it. Nothing is a result of its own: the
// gesture must leave the list, the move mode, the menu and the dialogs untouched.
enum class Operation {
  Remove,
  Clear,
  ToggleActive,
  ToggleRunState,
  MoveModeOn,
  ListMenu,
  AddDialog,
  EditDialog,
  Nothing
};

// One row of the gesture table. The control is looked up by object name: an action for Trigger, a
// widget for the other gestures. Shortcut does not use the name for sending the key, only in the
// failure text.
struct GestureCase {
  const char* control;
  Gesture gesture;
  Operation operation;
  QKeyCombination key = {};  // of Key and Shortcut
};

// Runs one gesture through Perform and compares the whole visible outcome in ExpectOperation, so
// that a gesture doing too much fails as well as one doing too little.
class GestureTest : public MainScreenTest {
 protected:
  // Three entries, the second ("Clock", Off, Min) selected, no confirmations.
  void SetUp() override {
    MainScreenTest::SetUp();
    ShowEntries(ThreeEntries());
    window.LaunchPort().SelectListRow(1, {});
    // Lets the removal cases run without a question. Tests of the question switch it on again;
    // clearing the list asks in either case.
    state.settings.ConfirmDelete = 0;
    // Any window opened modally is noted and closed at once.
    QObject::connect(&modalWatch, &QTimer::timeout, [this] {
      // A modal dialog holds up the gesture that opened it, so only a timer served by the dialog's
      // own event loop can close it. Rejecting it leaves the list as it was, and the recorded name
      // shows which dialog came up.
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        opened.push_back(dialog->objectName().toStdString());
        dialog->reject();
      }
    });
    // Keeps running for the whole test, so a dialog that opens unexpectedly is closed and recorded
    // too instead of blocking the run.
    modalWatch.start(5);
  }

  void Perform(const GestureCase& c) {
    // Handled before the widget lookup below, which would not find an action because a QAction is
    // not a QWidget.
    if (c.gesture == Gesture::Trigger) return Control<QAction>(c.control)->trigger();
    if (c.gesture == Gesture::Shortcut) {
      // A dialog that closed may have left no window active; shortcuts need one.
      window.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
      return QTest::keyClick(&window, c.key.key(), c.key.keyboardModifiers());
    }
    QWidget* control = Control(c.control);
    // Null for buttons. The double-click and right-press cases use it without a check, so they
    // must name one of the list columns.
    auto* column = qobject_cast<ListColumn*>(control);
    switch (c.gesture) {
      case Gesture::Click:
        return QTest::mouseClick(control, Qt::LeftButton);
      case Gesture::DoubleClick:
        // Item views receive mouse events on their viewport, not on the outer widget. Row 1 is the
        // row that the tests select beforehand.
        return QTest::mouseDClick(column->viewport(), Qt::LeftButton, {}, RowCentre(column, 1));
      case Gesture::RightPress:
        return QTest::mousePress(column->viewport(), Qt::RightButton, {}, RowCentre(column, 1));
      case Gesture::Key:
        return QTest::keyClick(control, c.key.key());
      // Trigger and Shortcut have already returned above.
      default:
        return;
    }
  }

  // Derives the expected state from ThreeEntries and the operation, then checks list, columns,
  // change mark, move mode, menu, message boxes and dialogs. It relies on row 1 having been
  // selected and on everything having been reset before the gesture.
  void ExpectOperation(Operation operation, const std::string& where) {
    std::vector<ProgramEntry> expected = ThreeEntries();
    switch (operation) {
      case Operation::Remove:
        expected.erase(expected.begin() + 1);
        break;
      case Operation::Clear:
        expected.clear();
        break;
      case Operation::ToggleActive:
        // Clock starts as Off and Min, so one toggle gives On here and Max in the case below.
        expected[1].ProgramActive = "On";
        break;
      case Operation::ToggleRunState:
        expected[1].ProgramStart = "Max";
        break;
      // The remaining operations open something or switch a mode, but leave the entries as they
      // are.
      default:
        break;
    }
    EXPECT_EQ(state.list.entries, expected) << where;
    // The change mark follows from the list itself. Removing Clock makes the lists differ, so 1 is
    // expected; an edit dialog that was rejected leaves them equal, so 0.
    const bool changes = expected != ThreeEntries();
    EXPECT_EQ(state.ConfigChanged, changes ? 1 : 0) << where;
    EXPECT_EQ(window.controls.List3->count(), static_cast<int>(expected.size())) << where;
    // After Clear there is no row 1 to read. After Remove two rows are left and row 1 is Letter,
    // so On and Min are expected there.
    if (window.controls.List3->count() > 1) {
      EXPECT_EQ(window.controls.List3->Text(1).toStdString(), expected[1].ProgramActive) << where;
      EXPECT_EQ(window.controls.List4->Text(1).toStdString(), expected[1].ProgramStart) << where;
    }
    // Checked for every operation, so move mode left on by some other gesture is noticed; the same
    // goes for the menu on the next line.
    EXPECT_EQ(window.moveMode.IsOn(), operation == Operation::MoveModeOn) << where;
    EXPECT_EQ(window.menus.MnuList->isVisible(), operation == Operation::ListMenu) << where;
    // With ConfirmDelete off, Clear is the only operation here that may show a message box.
    const std::vector<std::string> asked =
        operation == Operation::Clear ? std::vector<std::string>{"Erase ALL"} : std::vector<std::string>{};
    std::vector<std::string> titles;
    for (const auto& shown : dialogs.shown) titles.push_back(shown.title);
    EXPECT_EQ(titles, asked) << where;
    const std::vector<std::string> dialog =
        operation == Operation::AddDialog    ? std::vector<std::string>{"AddProgramToList"}
        : operation == Operation::EditDialog ? std::vector<std::string>{"EditProgramFrm"}
                                             : std::vector<std::string>{};
    // Compares the full list of names, so a second dialog or an unexpected one fails as well.
    EXPECT_EQ(opened, dialog) << where;
  }

  QTimer modalWatch;
  std::vector<std::string> opened;
};

TEST_F(GestureTest, EachGestureRunsItsOperation) {
  const GestureCase cases[] = {
      {"RemoveRecord", Gesture::Click, Operation::Remove},
      {"MnuRemove", Gesture::Trigger, Operation::Remove},
      {"MnuRemove", Gesture::Shortcut, Operation::Remove, Qt::CTRL | Qt::Key_R},
      {"List1", Gesture::DoubleClick, Operation::Remove},
      {"List1", Gesture::Key, Operation::Remove, Qt::Key_Delete},
      {"List2", Gesture::Key, Operation::Remove, Qt::Key_Delete},
      {"List3", Gesture::Key, Operation::Remove, Qt::Key_Delete},
      {"List4", Gesture::Key, Operation::Remove, Qt::Key_Delete},
      {"ClearList", Gesture::Click, Operation::Clear},
      {"MnuClear", Gesture::Trigger, Operation::Clear},
      {"List3", Gesture::DoubleClick, Operation::ToggleActive},
      {"List3", Gesture::Key, Operation::ToggleActive, Qt::Key_Space},
      {"List4", Gesture::DoubleClick, Operation::ToggleRunState},
      {"List4", Gesture::Key, Operation::ToggleRunState, Qt::Key_Space},
      {"List1", Gesture::Key, Operation::Nothing, Qt::Key_Space},
      {"List2", Gesture::Key, Operation::Nothing, Qt::Key_Space},
      {"List1", Gesture::RightPress, Operation::MoveModeOn},
      {"List2", Gesture::RightPress, Operation::ListMenu},
      {"List3", Gesture::RightPress, Operation::Nothing},
      {"List4", Gesture::RightPress, Operation::Nothing},
      {"AddRecord", Gesture::Click, Operation::AddDialog},
      {"MnuAdd", Gesture::Trigger, Operation::AddDialog},
      {"MnuAdd", Gesture::Shortcut, Operation::AddDialog, Qt::CTRL | Qt::Key_A},
      {"List1", Gesture::Key, Operation::AddDialog, Qt::Key_Insert},
      {"List4", Gesture::Key, Operation::AddDialog, Qt::Key_Insert},
      {"EditRecord", Gesture::Click, Operation::EditDialog},
      {"MnuEdit", Gesture::Trigger, Operation::EditDialog},
      {"MnuEdit", Gesture::Shortcut, Operation::EditDialog, Qt::CTRL | Qt::Key_E},
      {"List2", Gesture::DoubleClick, Operation::EditDialog},
      {"List2", Gesture::Key, Operation::EditDialog, Qt::Key_Return},
      {"List3", Gesture::Key, Operation::EditDialog, Qt::Key_Enter},
  };

  for (const auto& c : cases) {
    // Names the case in failure messages, with the gesture as its position in the enum: "List3
    // gesture 3" is a key sent to List3.
    const std::string where =
        std::string(c.control) + " gesture " + std::to_string(static_cast<int>(c.gesture));
    // The cases change the list, the selection and the mode, so each one starts again from the
    // same three entries with Clock selected. The selection comes after ShowList, once the columns
    // hold the new rows.
    state.list.entries = ThreeEntries();
    window.ShowList();
    window.LaunchPort().SelectListRow(1, {});
    window.moveMode.End();
    state.ConfigChanged = 0;
    dialogs.shown.clear();
    opened.clear();
    // Only Clear asks something here; its Yes lets the list really be emptied.
    if (c.operation == Operation::Clear) dialogs.answers = {Answer::Yes};
    Perform(c);
    ExpectOperation(c.operation, where);
    // The menu opened by the right press on List2 would otherwise stay up and take the next case's
    // input. It is hidden only now because the check above needs to see it.
    window.menus.MnuList->hide();
  }
}

TEST_F(GestureTest, MenuCommandsWriteTheirStatusTextFirst) {
  const std::pair<QAction*, const char*> cases[] = {
      {window.menus.MnuRemove, "Removes the selected item from the list"},
      {window.menus.MnuClear, "Clears the current list"},
  };
  for (const auto& [item, text] : cases) {
    // Both commands ask and are refused, so the list and its selection are still there for the
    // second case.
    dialogs.answers = {Answer::No};
    state.settings.ConfirmDelete = 1;
    // Emptied first, so that a text left from an earlier command cannot make the check pass.
    window.ShowStatus("");
    item->trigger();
    EXPECT_EQ(window.controls.StatusLine->text(), text);
  }
}

TEST_F(GestureTest, RemoveAsksWhenConfirmDeleteIsOn) {
  state.settings.ConfirmDelete = 1;
  dialogs.answers = {Answer::No};
  QTest::keyClick(window.controls.List3, Qt::Key_Delete);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Do you want to remove 'Clock'\rfrom the Startup list");
  EXPECT_EQ(dialogs.shown[0].style, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(dialogs.shown[0].title, "Remove item");
  // A refusal must leave both the entries and the change mark alone; the same key answered with
  // Yes below removes Clock and sets the mark.
  EXPECT_EQ(state.list.entries, ThreeEntries());
  EXPECT_EQ(state.ConfigChanged, 0);

  dialogs.answers = {Answer::Yes};
  QTest::keyClick(window.controls.List3, Qt::Key_Delete);
  EXPECT_EQ(state.list.Count(), 2);
  EXPECT_EQ(window.controls.List1->count(), 2);
  EXPECT_EQ(state.ConfigChanged, 1);
}

TEST_F(GestureTest, FrenchRemoveQuestion) {
  state.settings.ConfirmDelete = 1;
  window.ApplyLanguage(Language::French);
  dialogs.answers = {Answer::No};
  window.controls.RemoveRecord->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Confirmez la suppression du programme 'Clock'\rde la liste de démarrage");
  EXPECT_EQ(dialogs.shown[0].title, "Supprimer un élément");
}

TEST_F(GestureTest, ClearAnsweredNoKeepsTheList) {
  // ConfirmDelete is still 0 from SetUp, which shows that clearing asks regardless of that option.
  dialogs.answers = {Answer::No};
  window.controls.ClearList->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Are you sure you want to clear the list ?");
  EXPECT_EQ(dialogs.shown[0].style, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(state.list.entries, ThreeEntries());
  EXPECT_EQ(state.ConfigChanged, 0);
}

TEST_F(GestureTest, RemoveWithoutASelectionBeepsAndSaysSelectFirst) {
  // Row -1 stands for no selection.
  window.LaunchPort().SelectListRow(-1, {});
  dialogs.answers = {Answer::Ok};
  QTest::keyClick(window.controls.List2, Qt::Key_Delete);
  EXPECT_EQ(dialogs.beeps, 1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, main_texts::RemoveSelectFirst.us);
  EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(dialogs.shown[0].title, "Kavelto");
  EXPECT_EQ(state.list.entries, ThreeEntries());
}

TEST_F(GestureTest, WithoutASelectionInsertStillAddsAndEnterSaysSelectFirst) {
  window.LaunchPort().SelectListRow(-1, {});
  QTest::keyClick(window.controls.List1, Qt::Key_Insert);
  EXPECT_EQ(opened, std::vector<std::string>{"AddProgramToList"});
  dialogs.answers = {Answer::Ok};
  QTest::keyClick(window.controls.List1, Qt::Key_Return);
  // Still only the add dialog from the Insert key: Enter has nothing to edit and gives the message
  // instead of opening one.
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(dialogs.beeps, 1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, entry_texts::EditSelectFirst.us);
}

TEST_F(GestureTest, RightButtonLeavesTheSelection) {
  // Presses on row 2 while row 1 is selected. The selection must not follow, and the row to be
  // moved is the selected one, 1, not the one under the pointer.
  QTest::mousePress(window.controls.List1->viewport(), Qt::RightButton, {},
                    RowCentre(window.controls.List1, 2));
  EXPECT_EQ(state.list.selectedRow, 1);
  EXPECT_EQ(window.controls.List1->currentRow(), 1);
  EXPECT_EQ(window.moveMode.Source(), 1);
}

TEST_F(GestureTest, MoveModeMovesTheSourceToTheClickedRowAfterTheConfirmation) {
  state.settings.ConfirmMove = 1;
  // Selected before the right press, because the source of a move is taken from the selection.
  window.LaunchPort().SelectListRow(2, {});
  QTest::mousePress(window.controls.List1->viewport(), Qt::RightButton, {},
                    RowCentre(window.controls.List1, 2));
  EXPECT_TRUE(window.moveMode.IsOn());
  EXPECT_EQ(window.controls.StatusLine->text(), "Move mode activated - Clic <Left> to set new position");
  EXPECT_EQ(window.controls.List1->cursor().shape(), Qt::CrossCursor);

  // The source row itself: nothing, move mode stays on.
  QTest::mouseClick(window.controls.List1->viewport(), Qt::LeftButton, {},
                    RowCentre(window.controls.List1, 2));
  EXPECT_TRUE(window.moveMode.IsOn());
  EXPECT_TRUE(dialogs.shown.empty());

  // Refused: nothing moves, move mode stays on.
  dialogs.answers = {Answer::No};
  QTest::mouseClick(window.controls.List1->viewport(), Qt::LeftButton, {},
                    RowCentre(window.controls.List1, 0));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // The question counts positions from 1, so a click on row 0 is shown as position "1".
  EXPECT_EQ(dialogs.shown[0].text, std::string(startlist_texts::kMoveText1.us) + "Letter" +
                                       std::string(startlist_texts::kMoveText2.us) + "1");
  EXPECT_EQ(dialogs.shown[0].title, startlist_texts::kMoveTitle.us);
  EXPECT_EQ(state.list.entries, ThreeEntries());
  EXPECT_TRUE(window.moveMode.IsOn());
  EXPECT_EQ(state.ConfigChanged, 0);

  dialogs.answers = {Answer::Yes};
  QTest::mouseClick(window.controls.List1->viewport(), Qt::LeftButton, {},
                    RowCentre(window.controls.List1, 0));
  const QStringList order{window.controls.List1->Text(0), window.controls.List1->Text(1),
                          window.controls.List1->Text(2)};
  // Letter goes from row 2 to row 0, and the two entries above it each move down by one.
  EXPECT_EQ(order, (QStringList{"Letter", "Notepad", "Clock"}));
  // The working directory has to travel with its entry: this is Letter's, now in row 0.
  EXPECT_EQ(window.controls.List5->Text(0), "c:\\docs");
  // The selection follows the moved entry to its new row, in the state as well as in the columns.
  EXPECT_EQ(state.list.selectedRow, 0);
  EXPECT_EQ(window.controls.List3->currentRow(), 0);
  EXPECT_FALSE(window.moveMode.IsOn());
  EXPECT_EQ(window.controls.List1->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(state.ConfigChanged, 1);
}

TEST_F(GestureTest, MoveModeWithoutASourceSaysSelectFirstAndEnds) {
  window.LaunchPort().SelectListRow(-1, {});
  QTest::mousePress(window.controls.List1->viewport(), Qt::RightButton, {},
                    RowCentre(window.controls.List1, 0));
  // Move mode starts even with nothing to move; the missing source is reported only at the left
  // click that follows.
  EXPECT_EQ(window.moveMode.Source(), -1);
  dialogs.answers = {Answer::Ok};
  QTest::mouseClick(window.controls.List1->viewport(), Qt::LeftButton, {},
                    RowCentre(window.controls.List1, 1));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, startlist_texts::kMoveSelectFirst.us);
  EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
  // Unlike removing or editing without a selection, this message comes without a beep.
  EXPECT_EQ(dialogs.beeps, 0);
  EXPECT_FALSE(window.moveMode.IsOn());
  EXPECT_EQ(window.controls.List1->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(state.list.entries, ThreeEntries());
}

TEST_F(GestureTest, LeftClickOutsideMoveModeEmptiesTheStatusLine) {
  window.ShowStatus("something");
  QTest::mouseClick(window.controls.List1->viewport(), Qt::LeftButton, {},
                    RowCentre(window.controls.List1, 0));
  EXPECT_EQ(window.controls.StatusLine->text(), "");
  // Outside move mode the click still does its ordinary work and selects the row.
  EXPECT_EQ(state.list.selectedRow, 0);
}

TEST_F(GestureTest, MovingTheMouseOverAControlShowsItsHint) {
  const std::pair<const char*, const char*> cases[] = {
      {"AddRecord", "Add a new program to the list"},
      {"EditRecord", "Edit selected program "},
      {"RemoveRecord", "Remove the selected program"},
      {"ClearList", "Clears the current list"},
      {"Start", "Starts the selection"},
      {"HelpMe", "Displays Help Form"},
      {"BtnOpen", "Open another StartUp List"},
      {"Save", "Save current list"},
      {"List1", "Selected Start.Up programs area - Double Click or <Del> to remove"},
      {"List2", "Path and program name to be started - Double Click or <ENTER> to edit"},
      {"List3", "On=Will be started - Off=Will NOT be started - Double Click : Toggle"},
      {"List4", "Min=Run MINimized, Max=Run MAXimized - Double Click : Toggle"},
  };
  for (const auto& [name, hint] : cases) {
    QWidget* control = Control(name);
    // The columns get mouse moves on their viewport, so the event has to be sent there.
    if (auto* column = qobject_cast<ListColumn*>(control)) control = column->viewport();
    QTest::mouseMove(control, QPoint(5, 5));
    EXPECT_EQ(window.controls.StatusLine->text(), hint) << name;
  }
  window.ApplyLanguage(Language::French);
  // The loop left the pointer at (5, 5) in this same column, so another point makes this a real
  // move.
  QTest::mouseMove(window.controls.List4->viewport(), QPoint(6, 6));
  EXPECT_EQ(window.controls.StatusLine->text(), "Min=En icône, Max=Normal - Double Clic : Changer");
  // The hint of the language box is tested through focus, not the mouse. Sending the event
  // directly avoids depending on which window is active.
  QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(window.controls.Combo1, &focus);
  EXPECT_EQ(window.controls.StatusLine->text(), "Changer la langue du programme");
}

TEST_F(GestureTest, OpeningAMenuShowsItsHint) {
  const std::pair<QMenu*, const char*> cases[] = {
      {window.menus.MnuFile, "Startup Files operations"},
      {window.menus.MnuList, "Add, modify, delete program items - Starts the current list"},
      {window.menus.MnuOption, "Set program options"},
      {window.menus.MnuHelp, "Displays additionnal help on how to use this program"},
  };
  for (const auto& [menu, hint] : cases) {
    // Opens the menu without waiting for it to close, so the hint can be checked while it is
    // showing.
    menu->popup(window.mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(window.controls.StatusLine->text(), hint);
    menu->hide();
  }
  // Triggered as an action instead of being opened like the menus above, yet it shows a hint in
  // the same status line.
  window.menus.MnuDown->trigger();
  EXPECT_EQ(window.controls.StatusLine->text(), "Quick EXIT operations");
}

}  // namespace
}  // namespace kavelto::testing
