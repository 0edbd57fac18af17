// The main window's layout, start-up, options and closing.

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>
#include <functional>

#include "app/launch/startup_texts.h"
#include "app/startlist/startlist_texts.h"
#include "app/ui/widgets/twips.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"
#include "platform/system/windows_directory.h"
#include "tests/ui/main_screen/main_screen_fixture.h"

namespace kavelto::testing {
namespace {

// One row of the layout table: the object name a control is looked up by, and its x, y, width and
// height in twips, relative to its parent widget as geometry() is.
struct Place {
  const char* name;
  QRect twips;
};

// The table states the layout in twips and TwipsRect turns each row into pixels, so a moved
// control fails under its own name. List3 stands between List1 and List2 on the screen: it starts
// at 3480, List1 at 120 and List2 at 4320.
TEST_F(MainScreenTest, ControlsSitAtTheirPlaces) {
  const Place places[] = {
      {"Panel3D1", {0, 0, 9135, 615}},        {"BtnOpen", {120, 60, 375, 375}},
      {"Save", {480, 60, 375, 375}},          {"Combo1", {960, 120, 1515, 300}},
      {"AddRecord", {2580, 60, 375, 375}},    {"EditRecord", {2940, 60, 375, 375}},
      {"RemoveRecord", {3300, 60, 375, 375}}, {"ClearList", {3660, 60, 375, 375}},
      {"Start", {4020, 60, 375, 375}},        {"HelpMe", {4500, 60, 375, 375}},
      {"MeterBar1", {4980, 120, 3075, 315}},  {"AppIcon", {8250, 60, 735, 525}},
      {"VersionId", {7620, 150, 1455, 255}},  {"Label1", {60, 660, 3255, 255}},
      {"Label2", {3420, 660, 735, 255}},      {"Label3", {4320, 660, 3855, 255}},
      {"Label4", {8220, 660, 735, 255}},      {"List1", {120, 870, 3255, 2175}},
      {"List3", {3480, 870, 735, 2175}},      {"List2", {4320, 870, 3855, 2175}},
      {"List4", {8220, 870, 735, 2175}},      {"List5", {8700, 540, 375, 2175}},
      {"StatusLine", {0, 3060, 5775, 450}},   {"SystemTime", {5760, 3060, 3375, 450}},
  };
  for (const auto& place : places) {
    const QRect& t = place.twips;
    // A name that finds no widget is not dereferenced, so the rows after it are still checked.
    if (QWidget* control = Control(place.name)) {
      EXPECT_EQ(control->geometry(), TwipsRect(t.x(), t.y(), t.width(), t.height())) << place.name;
    }
  }
  EXPECT_EQ(window.centralWidget()->size(), QSize(607, 233));
  // Geometry counts from the parent. The panel itself starts at 0, 0, so the places of its
  // children in the table read the same as places in the window.
  EXPECT_EQ(window.controls.MeterBar1->parentWidget(), window.controls.Panel3D1);
  EXPECT_EQ(window.controls.AppIcon->parentWidget(), window.controls.Panel3D1);
  // List5 would start at 8700, inside List4, which runs from 8220 to 8955, so it has to stay
  // hidden. isHidden() tells that it was hidden itself; isVisible() would be false for every child
  // of a window not yet shown.
  EXPECT_TRUE(window.controls.List5->isHidden());
  for (auto* button : window.centralWidget()->findChildren<QToolButton*>()) {
    // An icon without a picture gives a null pixmap of size 0 by 0, so the size also proves that
    // each button has its picture. The text must be empty because the picture is the whole face of
    // the button.
    EXPECT_EQ(button->icon().pixmap(24, 22).size(), QSize(24, 22)) << button->objectName().toStdString();
    EXPECT_TRUE(button->text().isEmpty());
  }
}

// What one menu or menu item must look like. An empty shortcut is an expectation too: the item
// must have none.
struct MenuItemCase {
  const char* name;
  const char* caption;
  QKeySequence shortcut;
  bool checkable;
};

// The captions are compared with their ampersands, so a changed access key fails as well as a
// changed word. The test itself calls neither Load nor ApplyLanguage.
TEST_F(MainScreenTest, MenuBarHasEveryItemWithItsCaptionShortcutAndCheck) {
  const MenuItemCase items[] = {
      {"MnuFile", "&File", {}, false},
      {"MnuOpen", "&Open a startup-file ...", QKeySequence("Ctrl+O"), false},
      {"MnuSaveAs", "Save startup-&file as ...", {}, false},
      {"MnuDefault", "&Use as default ...", QKeySequence("Ctrl+D"), false},
      {"MnuExit", "E&xit", {}, false},
      {"MnuList", "&List", {}, false},
      {"MnuStart", "&Start", QKeySequence("F2"), false},
      {"MnuAdd", "&Add program", QKeySequence("Ctrl+A"), false},
      {"MnuEdit", "&Edit properties", QKeySequence("Ctrl+E"), false},
      {"MnuRemove", "&Remove program", QKeySequence("Ctrl+R"), false},
      {"MnuClear", "&Clear the list", {}, false},
      {"MenuSave", "&Save current configuration", QKeySequence("Ctrl+S"), false},
      {"MnuOption", "&Options", {}, false},
      {"MnuConfirmDelete", "Confirm &Remove", {}, true},
      {"MnuConfirmExit", "Confirmer &Quit", {}, true},
      {"MnuConfirmMove", "Confirm &Move", {}, true},
      {"MnuProgMan", "&Restore Program Manager when completed", {}, true},
      {"MnuSaveOnExit", "&Auto-save on exit", {}, true},
      {"MnuTimeOut", "&Auto-start TimeOut", {}, false},
      {"MnuFiveSecs", "&5 secs", {}, true},
      {"Mnu10Secs", "&10 secs", {}, true},
      {"Mnu30Secs", "&30 secs", {}, true},
      {"MnuLangue", "&Language", {}, false},
      {"MnuLangueUS", "&US English", {}, true},
      {"MnuLangueFr", "&Francais", {}, true},
      {"MnuDown", "Shutdo&wn ...", {}, false},
      {"MnuHelp", "&?", {}, false},
      {"MnuHelpX", "&Help", QKeySequence("Ctrl+F1"), false},
      {"MnuAbout", "&About", QKeySequence("F5"), false},
      {"MnuDoc", "&Documentation", {}, false},
      {"MnuReadMe", "Read &me ...", {}, false},
  };
  for (const auto& item : items) {
    QAction* action = nullptr;
    // The table mixes menus and plain items. A menu such as MnuFile is a QMenu, whose caption,
    // shortcut and check are those of its menuAction(); a name such as MnuOpen finds no QMenu and
    // is looked up as a QAction.
    if (auto* menu = window.findChild<QMenu*>(item.name))
      action = menu->menuAction();
    else
      action = Control<QAction>(item.name);
    if (!action) continue;
    EXPECT_EQ(action->text(), QString::fromUtf8(item.caption)) << item.name;
    EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
    EXPECT_EQ(action->isCheckable(), item.checkable) << item.name;
  }
  // Separators have no caption to compare, so they are checked apart from the table.
  for (const char* separator : {"MnuSep9", "MnuSep7", "MnuSep4", "MnuSep6"}) {
    if (QAction* action = Control<QAction>(separator)) {
      EXPECT_TRUE(action->isSeparator()) << separator;
    }
  }
}

// With no win.ini or startup file written by the test, Load has to supply every default: English,
// the three confirmations on, saving on exit off and five seconds. The list is empty, so no
// countdown has to be cancelled here.
TEST_F(MainScreenTest, FirstStartShowsAnEmptyEnglishWindowTitledWithTheDefaultFile) {
  Load();
  const std::string defaultFile = platform::GetWindowsDirectory() + "\\default.stp";
  EXPECT_EQ(window.windowTitle().toStdString(), "Kavelto - " + platform::LCase(defaultFile));
  EXPECT_EQ(window.controls.List1->count(), 0);
  EXPECT_EQ(window.menus.MnuFile->title(), "&File");
  EXPECT_EQ(window.controls.Label3->text(), "Path & Program Name");
  EXPECT_TRUE(window.menus.MnuLangueUS->isChecked());
  EXPECT_EQ(window.controls.Combo1->count(), 2);
  EXPECT_EQ(window.controls.Combo1->currentText(), "Us English");
  EXPECT_TRUE(window.menus.MnuConfirmDelete->isChecked());
  EXPECT_TRUE(window.menus.MnuConfirmExit->isChecked());
  EXPECT_TRUE(window.menus.MnuConfirmMove->isChecked());
  EXPECT_FALSE(window.menus.MnuSaveOnExit->isChecked());
  EXPECT_TRUE(window.menus.MnuFiveSecs->isChecked());
  EXPECT_TRUE(window.controls.MeterBar1->isHidden());
  EXPECT_EQ(window.controls.VersionId->text().toStdString(), kVersionText);
  // Taking the defaults is not a change by the user. A count above 0 here would bring up the save
  // question when an untouched window is closed.
  EXPECT_EQ(state.ConfigChanged, 0);
  EXPECT_TRUE(dialogs.shown.empty());
}

// 7 is none of the offered 5, 10 and 30 seconds, so it must become 5 in the settings and check
// MnuFiveSecs. Neither this correction nor the stored language may count as a change.
TEST_F(MainScreenTest, StoredFrenchGivesFrenchCaptionsWithoutMarkingAChange) {
  WriteWindowsFile("win.ini", "[Trellon]\r\nLanguage=FR\r\nAutoTimeOut=7\r\n");
  Load();
  const std::pair<QAction*, const char*> captions[] = {
      {window.menus.MnuFile->menuAction(), "&Fichier"},
      {window.menus.MnuOpen, "&Ouvrir ..."},
      {window.menus.MnuSaveAs, "Enregistrer ..."},
      {window.menus.MnuDefault, "Utiliser par &défaut ..."},
      {window.menus.MnuExit, "&Quitter"},
      {window.menus.MenuSave, "&Enregistrer la liste"},
      {window.menus.MnuConfirmDelete, "Confirmer les &suppressions"},
      {window.menus.MnuTimeOut->menuAction(), "&Délai d'auto-démarrage"},
      {window.menus.MnuFiveSecs, "&5 secs"},
  };
  for (const auto& [action, caption] : captions) {
    EXPECT_EQ(action->text(), QString::fromUtf8(caption)) << action->objectName().toStdString();
  }
  EXPECT_EQ(window.controls.Label1->text(), "Description du programme");
  EXPECT_TRUE(window.menus.MnuLangueFr->isChecked());
  EXPECT_FALSE(window.menus.MnuLangueUS->isChecked());
  // Entry 1 of Combo1 is French. A user's choice of this entry marks a change, so showing the
  // stored language must move the list without being taken for such a choice.
  EXPECT_EQ(window.controls.Combo1->currentIndex(), 1);
  EXPECT_TRUE(window.menus.MnuFiveSecs->isChecked());
  EXPECT_EQ(state.settings.AutoTimeOut, 5);
  EXPECT_EQ(state.ConfigChanged, 0);
}

// Here the setting is changed first and the checks follow it through ShowOptionChecks, without any
// item being triggered. 5 comes last, when 30 is checked, so the check has to move back to
// MnuFiveSecs rather than just stay there.
TEST_F(MainScreenTest, TimeOutChecksItsItem) {
  const std::pair<int, QAction*> cases[] = {
      {10, window.menus.Mnu10Secs}, {30, window.menus.Mnu30Secs}, {5, window.menus.MnuFiveSecs}};
  for (const auto& [seconds, item] : cases) {
    state.settings.AutoTimeOut = seconds;
    ShowOptionChecks(window.menus, state.settings);
    for (QAction* timeOut : {window.menus.MnuFiveSecs, window.menus.Mnu10Secs, window.menus.Mnu30Secs}) {
      EXPECT_EQ(timeOut->isChecked(), timeOut == item) << seconds;
    }
  }
}

// Each section of the file fills one column, and FileN gives row N. The empty File1= of the
// working directories must still make a row, or List5 would be shorter than the other columns.
TEST_F(MainScreenTest, StartupFileLoadsIntoTheColumns) {
  WriteWindowsFile("default.stp",
                   "[ProgramDescription]\r\nFile0=Notepad\r\nFile1=Clock\r\n"
                   "[ProgramPath]\r\nFile0=c:\\windows\\notepad.exe\r\nFile1=clock.exe\r\n"
                   "[ProgramActive]\r\nFile0=On\r\nFile1=Off\r\n"
                   "[ProgramStart]\r\nFile0=Max\r\nFile1=Min\r\n"
                   "[Working Directory]\r\nFile0=C:\\WINDOWS\r\nFile1=\r\n");
  // This has to come before Load: with entries in the list the countdown opens modally inside
  // Load, which does not return until the countdown is closed.
  CancelCountdownWhenShown();
  Load();
  const std::pair<ListColumn*, QStringList> columns[] = {
      {window.controls.List1, {"Notepad", "Clock"}},
      {window.controls.List2, {"c:\\windows\\notepad.exe", "clock.exe"}},
      {window.controls.List3, {"On", "Off"}},
      {window.controls.List4, {"Max", "Min"}},
      {window.controls.List5, {"C:\\WINDOWS", ""}},
  };
  for (const auto& [column, rows] : columns) {
    // The whole column is gathered and compared at once, so a missing or surplus row fails as well
    // as a wrong text.
    QStringList shown;
    for (int row = 0; row < column->count(); ++row) shown << column->Text(row);
    EXPECT_EQ(shown, rows) << column->objectName().toStdString();
  }
  // Nothing is selected until the user picks a row, also once List1 has the focus.
  QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
  // Qt's item views make a row current when they take the focus and have none. The event is sent
  // directly, so the check does not depend on the window being active; both the column and the
  // state must stay at -1.
  QApplication::sendEvent(window.controls.List1, &focus);
  EXPECT_EQ(window.controls.List1->currentRow(), -1);
  EXPECT_EQ(state.list.selectedRow, -1);
}

// The click goes to List2 and the key to List3, so any column can lead and the others follow. Up
// moves from row 2 to row 1 only if the click has already made row 2 current in List3.
TEST_F(MainScreenTest, ClickingARowSelectsItInEveryColumn) {
  ShowEntries(ThreeEntries());
  // Item views take mouse events on their viewport, not on the widget itself, and RowCentre gives
  // the point to click there.
  QTest::mouseClick(window.controls.List2->viewport(), Qt::LeftButton, {},
                    RowCentre(window.controls.List2, 2));
  EXPECT_EQ(state.list.selectedRow, 2);
  for (ListColumn* column : {window.controls.List1, window.controls.List2, window.controls.List3,
                             window.controls.List4, window.controls.List5}) {
    EXPECT_EQ(column->currentRow(), 2) << column->objectName().toStdString();
  }
  QTest::keyClick(window.controls.List3, Qt::Key_Up);
  EXPECT_EQ(state.list.selectedRow, 1);
  EXPECT_EQ(window.controls.List1->currentRow(), 1);
}

// Ties a menu item to the setting it switches. The pointer to member lets one loop read and write
// a different field of Settings for each row.
struct OptionCase {
  const char* item;
  int Settings::*setting;
  const char* statusText;  // written before the option changes; empty: none
};

// Each item is followed through three values: 2 shows as unchecked, the first trigger checks it
// and stores 1, the second unchecks it and stores 0. If 2 were shown as on, the first trigger
// would uncheck the item and the test would fail.
TEST_F(MainScreenTest, OptionItemsSwitchTheirSettingAndMarkAChange) {
  const OptionCase cases[] = {
      {"MnuConfirmDelete", &Settings::ConfirmDelete, "Turn the CONFIRM DELETE feature ON or OFF"},
      {"MnuConfirmExit", &Settings::ConfirmExit, ""},
      {"MnuConfirmMove", &Settings::ConfirmMove, ""},
      {"MnuProgMan", &Settings::RestoreProgramManager, ""},
      {"MnuSaveOnExit", &Settings::AutoSaveOnExit, "Turn the AUTOSAVE feature ON or OFF"},
  };
  for (const auto& c : cases) {
    state.settings.*c.setting = 2;  // off, though not 0
    state.ConfigChanged = 0;
    ShowOptionChecks(window.menus, state.settings);
    // Clears the text of the row before. Without it the hint of MnuConfirmDelete would still stand
    // when MnuConfirmExit, which writes none, is checked.
    window.ShowStatus("");
    QAction* item = Control<QAction>(c.item);
    item->trigger();
    EXPECT_TRUE(item->isChecked()) << c.item;
    EXPECT_EQ(state.settings.*c.setting, 1) << c.item;
    EXPECT_EQ(state.ConfigChanged, 1) << c.item;
    EXPECT_EQ(window.controls.StatusLine->text().toStdString(), c.statusText) << c.item;
    item->trigger();
    EXPECT_FALSE(item->isChecked()) << c.item;
    EXPECT_EQ(state.settings.*c.setting, 0) << c.item;
  }
}

// The way opposite to TimeOutChecksItsItem: the item is triggered, and the setting, the other two
// checks and the change mark have to follow.
TEST_F(MainScreenTest, TimeOutItemChecksOnlyItselfAndMarksAChange) {
  window.menus.Mnu10Secs->trigger();
  EXPECT_TRUE(window.menus.Mnu10Secs->isChecked());
  EXPECT_FALSE(window.menus.MnuFiveSecs->isChecked());
  EXPECT_FALSE(window.menus.Mnu30Secs->isChecked());
  EXPECT_EQ(state.settings.AutoTimeOut, 10);
  EXPECT_EQ(state.ConfigChanged, 1);
}

TEST_F(MainScreenTest, SaveButtonAndCtrlSWriteTheList) {
  Load();
  const auto file = windowsDir.file("default.stp");
  // The entries go straight into the state, without ShowList, and the change mark is set by hand
  // so that its return to 0 shows the save took place.
  state.list.entries = ThreeEntries();
  state.ConfigChanged = 1;
  window.controls.Save->click();
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(state.ConfigChanged, 0);

  // The file of the first save has to go, or the second existence check would pass even if Ctrl+S
  // did nothing.
  std::filesystem::remove(file);
  state.ConfigChanged = 1;
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(window.controls.StatusLine->text(), "Save the current program list to disk");
  // Neither way of saving may ask anything, since both write to the file already in use.
  EXPECT_TRUE(dialogs.shown.empty());
}

// The click runs the whole opening before it returns, so the file, the answer to the file dialog
// and the cancelling of the countdown must all be ready beforehand.
TEST_F(MainScreenTest, OpenButtonAsksForAFileAndLoadsIt) {
  Load();
  WriteWindowsFile("other.stp", "[ProgramDescription]\r\nFile0=Clock\r\n");
  dialogs.fileNames.push_back(platform::GetWindowsDirectory() + "\\other.stp");
  CancelCountdownWhenShown();
  window.controls.BtnOpen->click();
  ASSERT_EQ(window.controls.List1->count(), 1);
  EXPECT_EQ(window.controls.List1->Text(0), "Clock");
  EXPECT_EQ(dialogs.fileRequests.at(0).defaultExt, "stp");
}

// One way through the closing questions. Answers and titles run in parallel, one answer for each
// box; ends tells whether the program ends or the window stays open.
struct CloseCase {
  const char* name;
  int confirmExit;
  int configChanged;
  std::vector<Answer> answers;
  std::vector<std::string> titles;  // of the boxes shown, in order
  bool ends;
};

// Refusing to save does not stop the closing, while No to the first question or to the exit
// warning does. With ConfirmExit 1 and nothing changed, for example, Yes then No shows the
// window's caption and the exit title, and the window stays.
TEST_F(MainScreenTest, ClosingTheWindowRunsTheClosingSequence) {
  Load();
  // The first box bears the window's own title, which includes the name of the startup file, so it
  // is read only after Load.
  const std::string caption = window.windowTitle().toStdString();
  const std::string save(startlist_texts::kSaveTitle.us), exit(startup_texts::kExitTitle.us);
  const CloseCase cases[] = {
      {"no, stay", 0, 0, {Answer::No}, {caption}, false},
      {"yes, nothing to save", 0, 0, {Answer::Yes}, {caption}, true},
      {"yes, save refused", 0, 1, {Answer::Yes, Answer::No}, {caption, save}, true},
      {"yes, then stay at the warning", 1, 0, {Answer::Yes, Answer::No}, {caption, exit}, false},
  };
  const std::string question(startup_texts::kCloseQuestion.us);
  for (const auto& c : cases) {
    // Every row sets the settings, boxes and answers anew, so that no unused answer or earlier box
    // of one row reaches the next.
    state.settings.ConfirmExit = c.confirmExit;
    state.ConfigChanged = c.configChanged;
    dialogs.shown.clear();
    dialogs.answers.assign(c.answers.begin(), c.answers.end());
    const std::string titles = Titles(c.titles);
    const auto report = [this] {
      return ShownTitles() + " first: " + (dialogs.shown.empty() ? "none" : dialogs.shown[0].text);
    };
    // EXPECT_EXIT runs the closing in a child process, whose boxes and state never come back to
    // the test. The report is therefore made there and matched as output, while the rows that stay
    // open are checked directly.
    if (c.ends) {
      EXPECT_EXIT(RunToTheEnd([this] { RequestClose(); }, report), ExitedWithCode(0),
                  Ended(titles + " first: " + question))
          << c.name;
      continue;
    }
    RequestClose();
    ASSERT_FALSE(dialogs.shown.empty()) << c.name;
    EXPECT_EQ(report(), titles + " first: " + question) << c.name;
    EXPECT_TRUE(window.isVisible()) << c.name;
  }
}

// The unsaved change would otherwise bring up the save question. After SessionEnding the list of
// box titles must be empty and the exit code 0.
TEST_F(MainScreenTest, SessionEndClosesWithoutAQuestion) {
  Load();
  state.ConfigChanged = 1;
  window.SessionEnding();
  EXPECT_EXIT(RunToTheEnd([this] { RequestClose(); }, [this] { return ShownTitles(); }), ExitedWithCode(0),
              Ended(""));
}

TEST_F(MainScreenTest, ExitWithUnsavedChangesAsksOnlyTheSaveQuestion) {
  Load();
  // Set after Load, which turns the exit confirmation on by default. MnuExit then goes straight to
  // the save question, without the question that closing the window asks first.
  state.settings.ConfirmExit = 0;
  state.ConfigChanged = 1;
  dialogs.answers = {Answer::No};
  EXPECT_EXIT(RunToTheEnd([this] { window.menus.MnuExit->trigger(); }, [this] { return ShownTitles(); }),
              ExitedWithCode(0), Ended("[" + std::string(startlist_texts::kSaveTitle.us) + "]"));
}

// One way to choose a language, by the menu or by the list, with the language before and after it.
struct LanguageChoiceCase {
  const char* name;
  Language before;
  std::function<void(MainScreen&)> choose;
  Language after;
  const char* hint;  // written into the status line; empty: none
  int configChanged;
};

TEST_F(MainScreenTest, ChoosingALanguageRecaptionsAndMarksAChange) {
  // The test does not call Load, so the list has to be filled here; otherwise there would be no
  // entry 1 to choose.
  FillLanguageList(*window.controls.Combo1);
  const LanguageChoiceCase cases[] = {
      {"menu French", Language::USEnglish, [](MainScreen& w) { w.menus.MnuLangueFr->trigger(); },
       Language::French, "Passer du Francais à l'Américain", 1},
      {"list French", Language::USEnglish, [](MainScreen& w) { w.controls.Combo1->setCurrentIndex(1); },
       Language::French, "Switch from US English to French", 1},
      {"list English", Language::French, [](MainScreen& w) { w.controls.Combo1->setCurrentIndex(0); },
       Language::USEnglish, "Passer du Francais à l'Américain", 1},
      {"menu English again", Language::USEnglish, [](MainScreen& w) { w.menus.MnuLangueUS->trigger(); },
       Language::USEnglish, "", 0},
  };
  for (const auto& c : cases) {
    // Brings menus and list back to the starting language. The second row needs this: the first
    // leaves French, and setCurrentIndex(1) signals nothing if entry 1 is still current. The
    // status and the change mark are cleared afterwards, so that only the choice itself counts.
    window.ApplyLanguage(c.before);
    window.ShowStatus("");
    state.ConfigChanged = 0;
    c.choose(window);
    EXPECT_EQ(state.language, c.after) << c.name;
    EXPECT_EQ(window.menus.MnuLangueFr->isChecked(), c.after == Language::French) << c.name;
    // The last row triggers an item that is already checked, which by itself would uncheck a
    // checkable action; the check must stay, with no hint and no change marked.
    EXPECT_EQ(window.menus.MnuLangueUS->isChecked(), c.after == Language::USEnglish) << c.name;
    EXPECT_EQ(window.controls.Combo1->currentIndex(), c.after == Language::French ? 1 : 0) << c.name;
    EXPECT_EQ(window.menus.MnuFile->title(), c.after == Language::French ? "&Fichier" : "&File") << c.name;
    EXPECT_EQ(window.controls.StatusLine->text(), QString::fromUtf8(c.hint)) << c.name;
    EXPECT_EQ(state.ConfigChanged, c.configChanged) << c.name;
  }
}

TEST_F(MainScreenTest, IdleBannerAndClockOnTheBackgroundOnly) {
  // The default locale belongs to the whole process, so it is put back at the end. The checks
  // between are EXPECT, which do not leave the test early and skip that.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  window.SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7)); });
  window.show();
  QMouseEvent overList(QEvent::MouseMove, QPointF(20, 100), QPointF(20, 100), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
  QApplication::sendEvent(window.controls.List1->viewport(), &overList);
  EXPECT_EQ(window.controls.SystemTime->text(), "");
  // At 96 dots per inch a pixel is 15 twips, so x 3 is 45 twips, left of List1, which starts at
  // 120: bare background. The move over the list comes first, while the clock is still empty, to
  // show that it writes nothing.
  QMouseEvent overBackground(QEvent::MouseMove, QPointF(3, 100), QPointF(3, 100), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
  QApplication::sendEvent(window.centralWidget(), &overBackground);
  EXPECT_EQ(window.controls.SystemTime->text(), "mardi 05 mars 2024 - 09:07");
  EXPECT_FALSE(window.controls.StatusLine->text().isEmpty());
  QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace kavelto::testing
