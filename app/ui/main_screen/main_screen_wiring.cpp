// Which command each control, menu item and gesture of the main window runs.

#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

#include "app/startlist/file_commands.h"
#include "app/startlist/list_operations.h"
#include "app/ui/entry_dialogs/entry_dialog_openers.h"
#include "app/ui/help/read_me.h"
#include "app/ui/main_screen/main_screen.h"
#include "app/ui/main_screen/main_screen_texts.h"
#include "app/ui/widgets/list_column.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {

// The buttons run the same commands as the menu items and the column keys, without the fixed
// status text that some menu items write first.
void MainScreen::ConnectToolbar() {
  const MainControls& c = controls;
  connect(c.BtnOpen, &QToolButton::clicked, this, &MainScreen::openAsked);
  connect(c.Save, &QToolButton::clicked, this, &MainScreen::OnSave);
  connect(c.AddRecord, &QToolButton::clicked, this, [this] { OpenEntryDialog(OpenAddDialog); });
  connect(c.EditRecord, &QToolButton::clicked, this, [this] { OpenEntryDialog(OpenEditDialog); });
  connect(c.RemoveRecord, &QToolButton::clicked, this, [this] { listCommands_.RemoveSelected(); });
  connect(c.ClearList, &QToolButton::clicked, this, [this] { listCommands_.ClearWithConfirm(); });
  connect(c.Start, &QToolButton::clicked, this, &MainScreen::RunList);
  connect(c.HelpMe, &QToolButton::clicked, this, &MainScreen::helpAsked);
  // This signal also comes when code changes the index, so the handler runs when SetLanguage moves
  // the selection, not just on a user's choice.
  connect(c.Combo1, &QComboBox::currentIndexChanged, this, &MainScreen::OnLanguageListChosen);
  c.Combo1->installEventFilter(this);
}

// List5 is left out because it stays hidden: it needs neither selection, keys nor scrolling.
void MainScreen::ConnectColumns() {
  const MainControls& c = controls;
  ListColumn* const visible[] = {c.List1, c.List2, c.List3, c.List4};
  for (ListColumn* column : visible) {
    // The four columns report to the same place, so a row picked in one of them becomes the
    // selection of the whole window.
    connect(column, &ListColumn::currentRowChanged, this, [this](int row) { display_.SelectRow(row); });
    connect(column, &ListColumn::commandKeyPressed, this,
            [this, column](int key) { OnColumnKey(column, key); });
    // The columns scroll together, so a row stays one line across the window.
    for (ListColumn* other : visible) {
      // Each column drives the other three, twelve links in all. They do not chase each other for
      // ever, because a scroll bar emits valueChanged only when its value really changes: List1
      // moved to 5 sets the others to 5, and the 5 they send back changes nothing.
      if (other == column) continue;
      connect(column->verticalScrollBar(), &QScrollBar::valueChanged, other->verticalScrollBar(),
              &QScrollBar::setValue);
    }
  }
  // In the description column the right button starts a move and the left one completes it. A
  // double-click there removes the entry, while in List2 it edits the entry.
  connect(c.List1, &ListColumn::rightPressed, this, [this] { listCommands_.BeginMoveMode(); });
  connect(c.List1, &ListColumn::leftPressed, this, [this] { listCommands_.MoveStep(); });
  connect(c.List1, &ListColumn::doubleClicked, this, [this] { listCommands_.RemoveSelected(); });
  // The menu is the context object, so the connection ends with it. popup takes a position on the
  // screen, so the signal must carry global coordinates.
  connect(c.List2, &ListColumn::rightPressed, menus.MnuList, [this](QPoint at) { menus.MnuList->popup(at); });
  connect(c.List2, &ListColumn::doubleClicked, this, [this] { OpenEntryDialog(OpenEditDialog); });
  // The toggle is passed as a function, so both columns share one command and differ only in the
  // field that it changes.
  connect(c.List3, &ListColumn::doubleClicked, this, [this] { listCommands_.Toggle(ToggleActive); });
  connect(c.List4, &ListColumn::doubleClicked, this, [this] { listCommands_.Toggle(ToggleRunState); });
}

void MainScreen::ConnectMenus() {
  const MainMenus& m = menus;
  // Some commands write a fixed text on the status line before they act.
  const auto withStatus = [this](const char* text, std::function<void()> command) {
    return [this, text, command] {
      ShowStatus(text);
      command();
    };
  };
  connect(m.MnuOpen, &QAction::triggered, this, &MainScreen::openAsked);
  // The callback lets the save put a new title on the window without knowing the window.
  connect(m.MnuSaveAs, &QAction::triggered, this, [this] {
    SaveStartupFileAs(state_, dialogs_, [this](std::string_view title) { setWindowTitle(ToQString(title)); });
  });
  connect(m.MnuDefault, &QAction::triggered, this, [this] { UseAsDefault(state_, dialogs_); });
  connect(m.MnuExit, &QAction::triggered, this, &MainScreen::exitAsked);

  connect(m.MnuStart, &QAction::triggered, this,
          withStatus(main_texts::kStatusMnuStart, [this] { RunList(); }));
  connect(m.MnuAdd, &QAction::triggered, this,
          withStatus(main_texts::kStatusMnuAdd, [this] { OpenEntryDialog(OpenAddDialog); }));
  // Edit has no fixed status text, so it is connected without withStatus.
  connect(m.MnuEdit, &QAction::triggered, this, [this] { OpenEntryDialog(OpenEditDialog); });
  connect(m.MnuRemove, &QAction::triggered, this,
          withStatus(main_texts::kStatusMnuRemove, [this] { listCommands_.RemoveSelected(); }));
  connect(m.MnuClear, &QAction::triggered, this,
          withStatus(main_texts::kStatusMnuClear, [this] { listCommands_.ClearWithConfirm(); }));
  connect(m.MenuSave, &QAction::triggered, this,
          withStatus(main_texts::kStatusMenuSave, [this] { OnSave(); }));

  // Pairs each checkable item with the field of Settings that it changes. A new option needs a
  // line here, or picking it changes its mark but no setting.
  const std::pair<QAction*, int Settings::*> options[] = {
      {m.MnuConfirmDelete, &Settings::ConfirmDelete}, {m.MnuConfirmExit, &Settings::ConfirmExit},
      {m.MnuConfirmMove, &Settings::ConfirmMove},     {m.MnuProgMan, &Settings::RestoreProgramManager},
      {m.MnuSaveOnExit, &Settings::AutoSaveOnExit},   {m.MnuSkipRunning, &Settings::SkipRunningPrograms}};
  for (const auto& [item, setting] : options) {
    // The member pointer is captured by value, since the array is gone when the handler runs. The
    // signal is triggered and not toggled, so marks set from code do not write back to the
    // settings.
    connect(item, &QAction::triggered, this,
            [this, setting](bool checked) { OnOptionToggled(setting, checked); });
  }
  // The first pair spells out its type so that the plain braces after it are taken as the same
  // type. Picking Mnu10Secs, for instance, runs OnTimeOutChosen(10).
  for (const auto& [item, seconds] : {std::pair{m.MnuFiveSecs, 5}, {m.Mnu10Secs, 10}, {m.Mnu30Secs, 30}})
    connect(item, &QAction::triggered, this, [this, seconds] { OnTimeOutChosen(seconds); });
  connect(m.MnuLangueUS, &QAction::triggered, this, &MainScreen::SetEnglish);
  connect(m.MnuLangueFr, &QAction::triggered, this, &MainScreen::SetFrench);

  connect(m.MnuDown, &QAction::triggered, this, &MainScreen::OpenShutDown);
  connect(m.MnuHelpX, &QAction::triggered, this, &MainScreen::helpAsked);
  connect(m.MnuAbout, &QAction::triggered, this, &MainScreen::OpenAbout);
  // The program directory is read when the item is picked, not when it is connected, so a
  // directory set later is still used.
  connect(m.MnuDoc, &QAction::triggered, this,
          [this] { ShowReadMe(ReadMe::InWrite, state_.ProgramDirectory, dialogs_); });
  connect(m.MnuReadMe, &QAction::triggered, this,
          [this] { ShowReadMe(ReadMe::InNotepad, state_.ProgramDirectory, dialogs_); });
}

// Delete, Insert and Return do the same in whichever column has the focus. Space depends on the
// column: it toggles in List3 and List4 and does nothing in the other two. Other keys are ignored.
void MainScreen::OnColumnKey(ListColumn* column, int key) {
  switch (key) {
    case Qt::Key_Delete:
      listCommands_.RemoveSelected();
      break;
    case Qt::Key_Insert:
      OpenEntryDialog(OpenAddDialog);
      break;
    case Qt::Key_Return:
      OpenEntryDialog(OpenEditDialog);
      break;
    case Qt::Key_Space:
      if (column == controls.List3) listCommands_.Toggle(ToggleActive);
      if (column == controls.List4) listCommands_.Toggle(ToggleRunState);
      break;
  }
}

// Prepares two kinds of hint: controls are watched through an event filter and looked up in
// hints_, while menus write their hint as they are about to open.
void MainScreen::RegisterHints() {
  const MainControls& c = controls;
  const auto hint = [this](QObject* control, const Text& text) {
    // Stores the address of the text, not the words, so both languages stay at hand and the text
    // must outlive the window's use of the map.
    hints_[control] = &text;
    control->installEventFilter(this);
  };
  hint(c.AddRecord, main_texts::HintAddRecord);
  hint(c.EditRecord, main_texts::HintEditRecord);
  hint(c.RemoveRecord, main_texts::HintRemoveRecord);
  hint(c.ClearList, main_texts::HintClearList);
  hint(c.Start, main_texts::HintStart);
  hint(c.HelpMe, main_texts::HintHelpMe);
  hint(c.BtnOpen, main_texts::HintBtnOpen);
  hint(c.Save, main_texts::HintSave);
  // In a scrolling view the mouse events go to the viewport, not to the list itself, so the
  // viewport is what must be watched and used as the key.
  hint(c.List1->viewport(), main_texts::HintList1);
  hint(c.List2->viewport(), main_texts::HintList2);
  hint(c.List3->viewport(), main_texts::HintList3);
  hint(c.List4->viewport(), main_texts::HintList4);

  // In picks the language when the menu opens, so the hint follows a later change of language. The
  // captured reference is to the constant itself, which is still there after this call.
  const auto menuHint = [this](QMenu* menu, const Text& text) {
    connect(menu, &QMenu::aboutToShow, this, [this, &text] { ShowStatus(In(text)); });
  };
  menuHint(menus.MnuFile, main_texts::HintMnuFile);
  menuHint(menus.MnuList, main_texts::HintMnuList);
  menuHint(menus.MnuOption, main_texts::HintMnuOption);
  menuHint(menus.MnuHelp, main_texts::HintMnuHelp);
}

}  // namespace kavelto
