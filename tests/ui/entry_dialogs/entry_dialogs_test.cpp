// The add and edit dialogs: captions, places, validation, adding several
// entries in a row, editing, Enter and Escape, browsing, hints and Verify.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "app/ui/conditions/frm_conditions.h"
#include "app/ui/entry_dialogs/add_program_to_list.h"
#include "app/ui/entry_dialogs/edit_program_frm.h"
#include "app/ui/entry_dialogs/entry_dialog_openers.h"
#include "app/ui/entry_dialogs/frm_work_dir.h"
#include "app/ui/entry_dialogs/program_entry_texts.h"
#include "app/ui/widgets/twips.h"
#include "platform/dos/text_case.h"
#include "tests/launch/recording_launch_view.h"
#include "tests/support/recorder_log.h"
#include "tests/ui/entry_dialogs/entry_dialog_fixture.h"
#include "tests/ui/tab_order.h"

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;

// Sends the text as key events to the field itself, so the field's own key and edit handling runs,
// which setText would skip in part. Keys insert at the cursor, so the clear first makes the text
// replace what was there.
void Type(QLineEdit* field, const QString& text) {
  field->clear();
  QTest::keyClicks(field, text);
}

// Tries the kinds of widget in turn, since line edits, buttons and labels share no base class with
// a text(). The last cast is not checked: a widget passed here must exist and be one of these
// three. Ampersands that mark shortcuts come back as they were set, so expected texts hold them
// too.
std::string Text(const QWidget* widget) {
  if (auto* field = qobject_cast<const QLineEdit*>(widget)) return field->text().toStdString();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text().toStdString();
  return qobject_cast<const QLabel*>(widget)->text().toStdString();
}

// Adds to the shared fixture what these tests repeat: showing a dialog without blocking in exec(),
// and a list of two entries, one in the exact spelling of its settings and one not.
class EntryDialogs : public EntryDialogTest {
 protected:
  // Shows the dialog without a modal loop, so the test goes on and drives it directly. The wait is
  // needed because focus moves and focusWidget() count only in an active window. A failed ASSERT
  // here leaves this helper alone: the calling test runs on, already marked as failed.
  void ShowActive(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }

  // Fills the list directly, past the dialogs, so ConfigChanged and the host's counter stay
  // untouched. The fields are description, command line, active state, run state and working
  // directory. "on" and "MIN" in the second entry differ only in case from "On" and "Min", which
  // the edit dialog's test relies on.
  void WithEntries() {
    state.list.entries = {{"Notepad", "c:\\apps\\tool.exe", "On", "Min", "c:\\work"},
                          {"Odd", "c:\\odd.exe", "on", "MIN", ""}};
  }
};

// Builds each dialog in each language and compares the raw captions. The dialogs are never shown:
// the captions must be complete as soon as the constructor returns.
TEST_F(EntryDialogs, CaptionsFollowTheLanguage) {
  WithEntries();
  const struct {
    Language language;
    bool edit;
    const char* title;
    const char* label1;
    const char* label2;
    const char* label3;
    const char* runStatus;
    const char* activeStatus;
    const char* cancel;
    const char* verify;
  } rows[] = {
      {Language::USEnglish, false, "Add program", "Program Description", "Path && Program name",
       "Working directory", "&Minimize on Run", "&Active", "&Cancel", "&Verify"},
      {Language::USEnglish, true, "Update program entry #2", "Program Description", "Path && Program name",
       "Working directory", "&Minimize on run", "&Active", "&Cancel", "&Verify"},
      {Language::French, false, "Ajouter un programme à la liste", "Désignation programme",
       "Chemin d'accès & Nom", "Répertoire de travail", "&Réduire à l'utilisation", "Ac&tif", "&Annuler",
       "&Vérifier"},
      {Language::French, true, "Mise à jour de l'élément #2", "Désignation programme", "Chemin d'accès & Nom",
       "Répertoire de travail", "&Réduire à l'utilisation", "Ac&tif", "&Annuler", "&Vérifier"},
  };
  for (const auto& row : rows) {
    // The language has to be set before the dialog is made, since the captions are read right
    // after construction.
    state.language = row.language;
    std::unique_ptr<ProgramEntryDialog> dialog;
    // The index counts from 0 and the title from 1, so index 1 gives "#2" in the expected
    // captions.
    if (row.edit)
      dialog = std::make_unique<EditProgramFrm>(services, 1);
    else
      dialog = std::make_unique<AddProgramToList>(services);
    SCOPED_TRACE(row.title);
    EXPECT_EQ(dialog->windowTitle().toStdString(), row.title);
    EXPECT_EQ(Text(dialog->Label1), row.label1);
    EXPECT_EQ(Text(dialog->Label2), row.label2);
    EXPECT_EQ(Text(dialog->Label3), row.label3);
    EXPECT_EQ(Text(dialog->RunStatus), row.runStatus);
    EXPECT_EQ(Text(dialog->ActiveStatus), row.activeStatus);
    // The two dialogs name their OK and Cancel buttons differently, and the pointer is to their
    // common base, so the buttons are looked up by object name. Text() needs a widget, so a
    // renamed button stops the test here instead of failing a comparison.
    EXPECT_EQ(Text(dialog->findChild<QPushButton*>(row.edit ? "Edit_Ok" : "Add_Ok")), "&Ok");
    EXPECT_EQ(Text(dialog->findChild<QPushButton*>(row.edit ? "Edit_Cancel" : "Add_Cancel")), row.cancel);
    EXPECT_EQ(Text(dialog->Command3D1), row.verify);
  }
}

// Checks both layouts against tables in twips. A QRect in the tables only carries four numbers, x,
// y, width and height; they become pixels through the same conversion functions the application
// has, so the test holds no pixel values of its own.
TEST_F(EntryDialogs, ControlsSitAtTheirPlacesInTabOrder) {
  WithEntries();
  AddProgramToList add(services);
  EditProgramFrm edit(services, 0);
  const struct {
    QDialog* dialog;
    QSize twips;
    std::vector<std::pair<const char*, QRect>> places;
  } rows[] = {
      {&add,
       {8070, 2220},
       {{"ProgramName", {2160, 90, 5775, 345}},
        {"ProgramLocation", {2160, 510, 5775, 345}},
        {"WorkDir", {2160, 990, 5775, 345}},
        {"RunStatus", {2640, 1380, 2415, 375}},
        {"ActiveStatus", {5520, 1380, 1575, 375}},
        {"Add_Ok", {2160, 1800, 1455, 375}},
        {"Add_Cancel", {4140, 1800, 1455, 375}},
        {"Command3D1", {6180, 1800, 1455, 375}},
        {"BtnBrowse", {7560, 480, 375, 375}},
        {"BtnWorkingDir", {7560, 960, 375, 375}},
        {"Label1", {120, 150, 1935, 255}},
        {"Picture1", {900, 1500, 735, 555}}}},
      {&edit,
       {8040, 2160},
       {{"ProgramName", {2160, 60, 5775, 345}},
        {"ProgramLocation", {2160, 480, 5775, 375}},
        {"WorkDir", {2160, 960, 5775, 345}},
        {"RunStatus", {3060, 1350, 2415, 375}},
        {"ActiveStatus", {5580, 1350, 1455, 375}},
        {"Edit_Ok", {2220, 1740, 1455, 375}},
        {"Edit_Cancel", {4200, 1740, 1455, 375}},
        {"Command3D1", {6120, 1740, 1455, 375}},
        {"Browse", {7560, 480, 375, 375}},
        {"BtnOpen", {7560, 960, 375, 375}},
        {"Label3", {120, 960, 1935, 255}},
        {"Picture1", {900, 1320, 915, 735}}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.dialog->objectName().toStdString());
    EXPECT_EQ(row.dialog->size(), QSize(TwipsToPixels(row.twips.width()), TwipsToPixels(row.twips.height())));
    // The first ten controls are listed in tab order.
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < row.places.size(); ++i) {
      const auto& [name, t] = row.places[i];
      QWidget* control = row.dialog->findChild<QWidget*>(name);
      // Must stop the test on a missing control, because the next check reads its geometry through
      // the pointer.
      ASSERT_NE(control, nullptr) << name;
      EXPECT_EQ(control->geometry(), TwipsRect(t.x(), t.y(), t.width(), t.height())) << name;
      // Compares neighbours only: the first control has no predecessor, so ten controls give nine
      // checks. The label and the picture that end each table are checked for their place alone. A
      // control put between two of the ten breaks a check; one added after the tenth does not.
      if (i < 10 && previous) {
        EXPECT_EQ(NextTabStop(previous), control) << name;
      }
      previous = control;
    }
  }
}

// Keeps one add dialog open for three entries, confirmed by a click on OK, by Return in a field
// and by Enter on the Cancel button. The list is compared only at the end, so the three entries
// also show that no input leaked from one into the next.
TEST_F(EntryDialogs, AddDialogAddsSeveralEntriesInARow) {
  AddProgramToList dialog(services);
  ShowActive(dialog);
  EXPECT_TRUE(dialog.RunStatus->isChecked());
  EXPECT_TRUE(dialog.ActiveStatus->isChecked());

  // The working directory is left empty on purpose: the entry stored for this input must get
  // C:\WINDOWS, the folder of the typed program.
  Type(dialog.ProgramName, "Notepad");
  Type(dialog.ProgramLocation, "C:\\WINDOWS\\NOTEPAD.EXE");
  QTest::mouseClick(dialog.Add_Ok, Qt::LeftButton);
  // After OK the dialog is ready for the next entry: empty fields and the focus back in the first
  // one. Were a field not emptied, its text would end up in the following entry.
  EXPECT_TRUE(dialog.ProgramName->text().isEmpty());
  EXPECT_TRUE(dialog.ProgramLocation->text().isEmpty());
  EXPECT_TRUE(dialog.WorkDir->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), dialog.ProgramName);

  // The check boxes keep their last state; Enter in any field, even with the
  // focus on Cancel, acts as OK.
  QTest::mouseClick(dialog.RunStatus, Qt::LeftButton);
  Type(dialog.ProgramName, "Letter");
  Type(dialog.ProgramLocation, "write c:\\docs\\letter.wri");
  Type(dialog.WorkDir, "D:\\Mine");
  QTest::keyClick(dialog.WorkDir, Qt::Key_Return);
  EXPECT_FALSE(dialog.RunStatus->isChecked());

  // A description of one blank is accepted and stored as typed; only an empty one is refused.
  Type(dialog.ProgramName, " ");
  Type(dialog.ProgramLocation, "notepad readme.txt");
  dialog.Add_Cancel->setFocus();
  QTest::keyClick(dialog.Add_Cancel, Qt::Key_Enter);

  ASSERT_EQ(state.list.Count(), 3);
  EXPECT_EQ(state.list.entries[0],
            (ProgramEntry{"Notepad", "C:\\WINDOWS\\NOTEPAD.EXE", "On", "Min", "C:\\WINDOWS"}));
  // "Max" comes from the click that unticked RunStatus, and the typed D:\Mine wins over the
  // program's folder. The third entry shows the box still unticked, and an empty working
  // directory, as "notepad readme.txt" names no folder to propose.
  EXPECT_EQ(state.list.entries[1],
            (ProgramEntry{"Letter", "write c:\\docs\\letter.wri", "On", "Max", "D:\\Mine"}));
  EXPECT_EQ(state.list.entries[2], (ProgramEntry{" ", "notepad readme.txt", "On", "Max", ""}));
  // The list is shown again after each of the three additions, while ConfigChanged is a flag and
  // stays 1 however many entries are added.
  EXPECT_EQ(host.listsShown, 3);
  EXPECT_EQ(state.ConfigChanged, 1);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialogs.shown.empty());
}

// Each row leaves the description, the command line or both empty. With both empty the message is
// the one about the name, so the description is checked first. The wording differs between adding
// and editing as well as between languages.
TEST_F(EntryDialogs, OkRefusesAnEmptyDescriptionOrCommandLine) {
  WithEntries();
  const struct {
    bool edit;
    Language language;
    const char* description;
    const char* commandLine;
    const char* message;
  } rows[] = {
      {false, Language::USEnglish, "", "c:\\x.exe", "Sorry,Can't add a program with no name"},
      {false, Language::French, "", "", "Désolé, impossible d'inclure un programme sans nom !"},
      {false, Language::USEnglish, "Named", "", "Sorry, you MUST specify full path and program (.exe) name"},
      {true, Language::USEnglish, "", "c:\\x.exe", "Sorry,Can't save a program with no name"},
      {true, Language::French, "", "c:\\x.exe", "Désolé, impossible de sauvegarder un programme sans nom"},
      {true, Language::French, "Named", "",
       "Désolé, vous devez spécifiez le chemin d'accès et le nom de l'exécutable"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    state.language = row.language;
    // The scripted boxes are shared by all rows: clearing the record lets the check below count
    // one message per row, and each row needs its own answer for the one box it brings up.
    dialogs.shown.clear();
    dialogs.answers = {Answer::Ok};
    std::unique_ptr<ProgramEntryDialog> dialog;
    if (row.edit)
      dialog = std::make_unique<EditProgramFrm>(services, 0);
    else
      dialog = std::make_unique<AddProgramToList>(services);
    ShowActive(*dialog);
    dialog->ProgramName->setText(row.description);
    dialog->ProgramLocation->setText(row.commandLine);
    QTest::keyClick(dialog->ProgramName, Qt::Key_Return);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, row.message);
    EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(dialogs.shown[0].title, "Kavelto");
    // A refusal keeps the dialog open with the input still in it, and neither adds an entry nor
    // touches the one being edited. ConfigChanged, checked after the loop, must still be 0 over
    // all rows.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Text(dialog->ProgramName), row.description);
    EXPECT_EQ(state.list.Count(), 2);
    EXPECT_EQ(state.list.entries[0].ProgramDescription, "Notepad");
  }
  EXPECT_EQ(state.ConfigChanged, 0);
}

TEST_F(EntryDialogs, EditDialogShowsTheEntryAndOkWritesItBackAndCloses) {
  WithEntries();
  EditProgramFrm odd(services, 1);
  EXPECT_EQ(odd.windowTitle(), "Update program entry #2");
  EXPECT_EQ(Text(odd.ProgramName), "Odd");
  EXPECT_FALSE(odd.RunStatus->isChecked());  // "MIN" is neither Min nor Max
  EXPECT_FALSE(odd.ActiveStatus->isChecked());
  ShowActive(odd);
  odd.ProgramLocation->setText("C:\\ODD.EXE /X");
  QTest::mouseClick(odd.Edit_Ok, Qt::LeftButton);
  // OK writes the state of the boxes, not the old words: "on" and "MIN" were shown as unticked and
  // so come back as "Off" and "Max", even though only the command line was changed.
  EXPECT_EQ(state.list.entries[1], (ProgramEntry{"Odd", "C:\\ODD.EXE /X", "Off", "Max", ""}));
  EXPECT_EQ(odd.result(), QDialog::Accepted);
  EXPECT_FALSE(odd.isVisible());
  EXPECT_TRUE(odd.ProgramName->text().isEmpty());

  EditProgramFrm first(services, 0);
  EXPECT_EQ(first.windowTitle(), "Update program entry #1");
  EXPECT_TRUE(first.RunStatus->isChecked());
  EXPECT_TRUE(first.ActiveStatus->isChecked());
  EXPECT_EQ(Text(first.WorkDir), "c:\\work");
  ShowActive(first);
  // An add dialog would propose c:\apps for an emptied working directory; here the user's empty
  // field has to be kept.
  first.WorkDir->clear();
  QTest::keyClick(first.WorkDir, Qt::Key_Return);
  EXPECT_EQ(state.list.entries[0].WorkingDirectory, "");  // no proposal when editing
  EXPECT_EQ(host.listsShown, 2);
  EXPECT_EQ(state.ConfigChanged, 1);
}

// Leaves one dialog by key and the other by button, each with unsaved input. Text typed into the
// edit dialog lives in its fields only, so the entry keeps its old name.
TEST_F(EntryDialogs, EscapeAndCancelCloseWithoutStoring) {
  WithEntries();
  AddProgramToList add(services);
  ShowActive(add);
  Type(add.ProgramName, "Never");
  Type(add.ProgramLocation, "c:\\never.exe");
  QTest::keyClick(add.ProgramLocation, Qt::Key_Escape);
  EXPECT_FALSE(add.isVisible());

  EditProgramFrm edit(services, 0);
  ShowActive(edit);
  edit.ProgramName->setText("Changed");
  QTest::mouseClick(edit.Edit_Cancel, Qt::LeftButton);
  EXPECT_FALSE(edit.isVisible());

  EXPECT_EQ(state.list.Count(), 2);
  EXPECT_EQ(state.list.entries[0].ProgramDescription, "Notepad");
  EXPECT_EQ(state.ConfigChanged, 0);
}

TEST_F(EntryDialogs, OpenersShowTheDialogsModallyAndEditNeedsASelection) {
  WithEntries();
  dialogs.answers = {Answer::Ok};
  // No row is selected yet, so this call must return after a beep and a message. No action is
  // queued for a dialog: one that opened here would block in exec().
  OpenEditDialog(services, nullptr);
  EXPECT_EQ(dialogs.beeps, 1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, entry_texts::EditSelectFirst.us);
  EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONEXCLAMATION);

  // Rows count from 0, so row 1 is the entry the dialog calls "#2".
  state.list.SelectRow(1);
  // Must be queued before the opener is called: the opener blocks in the dialog's exec(), and the
  // action runs from that loop. The same order holds for each WhenModal below.
  WhenModal<EditProgramFrm>([](EditProgramFrm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Update program entry #2");
    dialog.ProgramName->setText("Renamed");
    dialog.Edit_Ok->click();
  });
  OpenEditDialog(services, nullptr);
  EXPECT_EQ(state.list.entries[1].ProgramDescription, "Renamed");

  // Add_Ok leaves the dialog open for another entry, so Cancel has to end it. The entry stored
  // before that stays in the list.
  WhenModal<AddProgramToList>([](AddProgramToList& dialog) {
    dialog.ProgramName->setText("Added");
    dialog.ProgramLocation->setText("c:\\added.exe");
    dialog.Add_Ok->click();
    dialog.Add_Cancel->click();
  });
  OpenAddDialog(services, nullptr);
  ASSERT_EQ(state.list.Count(), 3);
  EXPECT_EQ(state.list.entries[2].ProgramPath, "c:\\added.exe");
}

// The folder comes without its closing backslash, so c:\tool.exe gives "c:", and text with no
// backslash gives an empty folder. The command line is not split into program and arguments: in
// the last row the backslash inside the argument is the one that counts.
TEST(BrowseFolderOf, IsTheTextUpToTheLastBackslash) {
  const struct {
    const char* commandLine;
    const char* folder;
  } rows[] = {
      {"c:\\apps\\tool.exe", "c:\\apps"},
      {"c:\\tool.exe", "c:"},
      {"tool.exe", ""},
      {"", ""},
      {"\\tool.exe", ""},
      {"\\\\server\\share\\tool.exe", "server\\share"},
      {"c:\\apps\\tool.exe c:\\docs\\a.txt", "c:\\apps\\tool.exe c:\\docs"},
  };
  for (const auto& row : rows) EXPECT_EQ(BrowseFolderOf(row.commandLine), row.folder) << row.commandLine;
}

// A program with blanks comes back quoted, so that it starts as one program; the
// edit dialog's browse then opens in that program's folder.
TEST_F(EntryDialogs, BrowseQuotesANameWithBlanks) {
  WithEntries();
  EditProgramFrm edit(services, 0);
  ShowActive(edit);
  // Answers for two browses: a chosen file, then a cancelled one. The second browse is there only
  // to record the folder it would open in.
  dialogs.fileNames = {"C:\\My Tools\\Run Me.EXE", std::nullopt};
  edit.Browse->click();
  EXPECT_EQ(Text(edit.ProgramLocation), "\"C:\\My Tools\\Run Me.EXE\"");
  edit.Browse->click();
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);
  // The field now begins with a quote, yet the folder asked for has none, so the quotes are
  // dropped before the folder is taken.
  EXPECT_EQ(dialogs.fileRequests[1].initialDir, "C:\\My Tools");
}

TEST_F(EntryDialogs, BrowseAsksForAProgramAndTakesItAsChosen) {
  WithEntries();
  EditProgramFrm edit(services, 0);
  ShowActive(edit);
  // The first browse is cancelled and must leave the field alone; its request is recorded all the
  // same and is the one examined below.
  dialogs.fileNames = {std::nullopt, "C:\\Apps\\New.EXE"};
  edit.Browse->click();
  EXPECT_EQ(Text(edit.ProgramLocation), "c:\\apps\\tool.exe");  // cancelled
  edit.Browse->click();
  EXPECT_EQ(Text(edit.ProgramLocation), "C:\\Apps\\New.EXE");
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);
  const FileDialogRequest& request = dialogs.fileRequests[0];
  EXPECT_EQ(request.initialDir, "c:\\apps");
  EXPECT_EQ(request.defaultExt, "exe");
  EXPECT_EQ(request.title, "Select file");
  EXPECT_EQ(request.filter,
            "Programs|*.exe *.com|Batch files|*.bat *.wbt|PIFedit|*.pif|All files|*.*|"
            "Ms Word|*.doc|Ms Excel|*.xl*|Ms Publisher|*.pub|Ms PowerPoint|*.ppt|"
            "Ms Access Database|*.mdb|"
            "CorelDraw|*.cdr|MGX ABC Flowcharter|*.af*|MGX Draw/Designer|*.drw *.ds4|Superbase 2.0|*.sb*|"
            "Pictures|*.tif *.bmp *.pcx *.cgm *.wmf *.jpg|Text|*.txt *.wri|Sounds|*.wav *.mid|Video|*.avi|");

  state.language = Language::French;
  AddProgramToList add(services);
  ShowActive(add);
  // The field is filled with a path to show that the add dialog, unlike the edit dialog, asks with
  // no starting folder. The focus is put here first so that its move to ProgramName after the
  // choice can be seen.
  add.ProgramLocation->setText("c:\\apps\\tool.exe");
  add.ProgramLocation->setFocus();
  dialogs.fileNames = {"C:\\X.EXE"};
  add.BtnBrowse->click();
  EXPECT_EQ(Text(add.ProgramLocation), "C:\\X.EXE");
  EXPECT_EQ(QApplication::focusWidget(), add.ProgramName);
  // Requests add up over both dialogs, so the add dialog's only one is the third, at index 2.
  ASSERT_EQ(dialogs.fileRequests.size(), 3u);
  EXPECT_EQ(dialogs.fileRequests[2].initialDir, "");
  EXPECT_EQ(dialogs.fileRequests[2].title, "Choisissez le fichier");
  EXPECT_EQ(dialogs.fileRequests[2].filter,
            "Programmes|*.exe *.com|Procédures|*.bat *.wbt|PIFedit|*.pif|Tous fichiers|*.*|"
            "Ms Word|*.doc|Ms Excel|*.xl*|Ms Publisher|*.pub|Ms PowerPoint|*.ppt|"
            "Ms Access Database|*.mdb|"
            "CorelDraw|*.cdr|MGX ABC Flowcharter|*.af*|MGX Draw/Designer|*.drw *.ds4|Superbase 2.0|*.sb*|"
            "Images|*.tif *.bmp *.pcx *.cgm *.wmf *.jpg|Textes|*.txt *.wri|Sons|*.wav *.mid|Video|*.avi|");
}

TEST_F(EntryDialogs, HintsGoToTheMainWindowsStatusLine) {
  WithEntries();
  AddProgramToList add(services);
  ShowActive(add);
  // The location comes before the name because focusing a field that already has the focus raises
  // no event; this way the second row is a real move.
  const struct {
    std::function<void()> gesture;
    const char* hint;
  } addRows[] = {
      {[&] { add.ProgramLocation->setFocus(); }, "Enter the full path and name of the program "},
      {[&] { add.ProgramName->setFocus(); }, "Program Title"},
      {[&] { QTest::mouseClick(add.RunStatus, Qt::LeftButton); }, "Check to minimize on run"},
      {[&] { QTest::mouseClick(add.ActiveStatus, Qt::LeftButton); },
       "Not checked : program is in Stand By mode"},
  };
  for (const auto& row : addRows) {
    // Emptied before each gesture, so a hint left by an earlier row cannot satisfy the check.
    host.statusLine.clear();
    row.gesture();
    EXPECT_EQ(host.statusLine, row.hint);
  }

  state.language = Language::French;
  EditProgramFrm edit(services, 0);
  EXPECT_EQ(host.statusLine, "Chemin d'accès et nom du fichier programme");  // filled at load
  ShowActive(edit);
  // In the edit dialog the hints are checked after a key in the field, not after a focus move as
  // in the add dialog.
  QTest::keyClick(edit.ProgramName, Qt::Key_X);
  EXPECT_EQ(host.statusLine, "Description du programme");
  QTest::keyClick(edit.ProgramLocation, Qt::Key_X);
  EXPECT_EQ(host.statusLine, "Chemin d'accès et nom du fichier programme");
  edit.ActiveStatus->click();
  EXPECT_EQ(host.statusLine, "Non coché : programme en Stand By");
  edit.RunStatus->click();
  EXPECT_EQ(host.statusLine, "Cochez pour réduire à l'utilisation");
}

// Verify hands over the fields as they stand at each click, through the fixture's callback that
// only records. The dialog need not be shown for this.
TEST_F(EntryDialogs, VerifyStartsTheCommandLineAndStoresNothing) {
  AddProgramToList add(services);
  add.ProgramLocation->setText("c:\\apps\\tool.exe /x");
  add.WorkDir->setText("c:\\work");
  add.Command3D1->click();
  add.RunStatus->setChecked(false);
  add.WorkDir->clear();
  add.Command3D1->click();
  ASSERT_EQ(verified.size(), 2u);
  EXPECT_EQ(verified[0].commandLine, "c:\\apps\\tool.exe /x");
  EXPECT_EQ(verified[0].start, WindowState::Minimized);
  EXPECT_EQ(verified[0].workingDirectory, "c:\\work");
  EXPECT_EQ(verified[1].start, WindowState::Normal);
  // Verify passes an empty working directory on as it is; the program's folder, which OK in the
  // add dialog would propose, is not filled in.
  EXPECT_EQ(verified[1].workingDirectory, "");
  EXPECT_EQ(state.list.Count(), 0);
  EXPECT_EQ(state.ConfigChanged, 0);
}

TEST_F(EntryDialogs, VerifyThroughTheLaunchEngineStartsTheProgramInItsWorkingDirectory) {
  RecorderLog log;
  RecordingLaunchView view;
  RecordingDesktop desktop;
  LaunchEngine engine(state, view, dialogs, desktop);
  // Replaces the recording callback with the real engine, and does so before the dialog is made
  // from these services.
  services.verify = VerifyWith(engine);
  // A program name ending in .exe is started without that ending when the host has no such file.
  const std::string recorder = platform::LCase(platform::HostPathToDos(RecorderPath().string())) + ".exe";
  AddProgramToList add(services);
  add.ProgramLocation->setText(QString::fromStdString(recorder + " trial"));
  add.WorkDir->setText(QString::fromStdString(DosFolder()));
  add.Command3D1->click();
  // The program runs as a process of its own and writes its record when it gets there, so the test
  // waits for one start before reading it.
  const auto starts = log.WaitForStarts(1);
  ASSERT_EQ(starts.size(), 1u);
  // The temporary folder may be reached through a symbolic link, while a process reports its real
  // directory; canonical() makes the two comparable.
  EXPECT_EQ(fs::path(starts[0].cwd), fs::canonical(windowsDir.host()));
  EXPECT_EQ(starts[0].args, std::vector<std::string>{"trial"});
  EXPECT_EQ(state.list.Count(), 0);
}

// Covers both ways out of the chooser: OK puts the folder from its text field into the dialog's
// field, Cancel leaves the field as it was. The add dialog must be the chooser's parent, so that
// the chooser belongs to it and not to the main window.
TEST_F(EntryDialogs, WorkingDirectoryButtonFillsTheFieldFromTheChooser) {
  WithEntries();
  const std::string folder = DosFolder();
  AddProgramToList add(services);
  WhenModal<FrmWorkDir>([&](FrmWorkDir& chooser) {
    EXPECT_EQ(chooser.parentWidget(), &add);
    chooser.TextArea->setText(QString::fromStdString(folder));
    chooser.CmdOk->click();
  });
  add.BtnWorkingDir->click();
  EXPECT_EQ(Text(add.WorkDir), folder);

  EditProgramFrm edit(services, 0);
  WhenModal<FrmWorkDir>([](FrmWorkDir& chooser) { chooser.CmdCancel->click(); });
  edit.BtnOpen->click();
  EXPECT_EQ(Text(edit.WorkDir), "c:\\work");
}

// The conditions button opens the entry's conditions: their OK gives them to the
// entry the add dialog makes, Cancel keeps those the edit dialog opened with,
// and the button's tooltip tells them.
TEST_F(EntryDialogs, TheConditionsButtonSetsTheEntrysConditions) {
  WithEntries();
  // The three values are the delay in seconds, the longest wait for the notification area and the
  // longest wait for the network. An empty wait means not waiting at all, so this entry starts
  // without delay but waits up to 30 s for the tray.
  state.list.entries[0].conditions = {0, 30, std::nullopt};
  AddProgramToList add(services);
  WhenModal<FrmConditions>([](FrmConditions& chooser) {
    EXPECT_EQ(chooser.Conditions(), EntryConditions{});
    // The time field is disabled until its box is ticked, which is why the box is clicked before
    // the value is set.
    EXPECT_FALSE(chooser.NetworkTimeOut->isEnabled());
    chooser.DelaySeconds->setValue(12);
    chooser.WaitForNetwork->click();
    chooser.NetworkTimeOut->setValue(90);
    chooser.BtnOk->click();
  });
  add.BtnConditions->click();
  EXPECT_EQ(add.BtnConditions->toolTip(),
            "Start conditions...\nStarts 12 s after the previous start\nWaits for the network, 90 s at most");
  add.ProgramName->setText("Mail");
  add.ProgramLocation->setText("mail.exe");
  add.Add_Ok->click();
  ASSERT_EQ(state.list.Count(), 3);
  EXPECT_EQ(state.list.entries[2].conditions, (EntryConditions{12, std::nullopt, 90}));

  state.language = Language::French;
  EditProgramFrm edit(services, 0);
  // Only conditions that are set get a line: the delay of 0 is left out here, whereas 12 gave one
  // above.
  EXPECT_EQ(edit.BtnConditions->toolTip(),
            QString::fromUtf8("Conditions de lancement...\nAttend la zone de notification, 30 s au plus"));
  // Unticks the tray wait and then cancels, so the dialog must still hold the 30 s it opened with.
  WhenModal<FrmConditions>([](FrmConditions& chooser) {
    EXPECT_EQ(chooser.TrayTimeOut->value(), 30);
    chooser.WaitForTray->click();
    chooser.BtnCancel->click();
  });
  edit.BtnConditions->click();
  EXPECT_EQ(state.list.entries[0].conditions, (EntryConditions{0, 30, std::nullopt}));
  // The click unticks the box only if Cancel really kept the tray wait; had it been lost, this
  // click would turn waiting on and the last check would fail.
  WhenModal<FrmConditions>([](FrmConditions& chooser) {
    chooser.WaitForTray->click();
    chooser.BtnOk->click();
  });
  edit.BtnConditions->click();
  EXPECT_EQ(state.list.entries[0].conditions, (EntryConditions{0, 30, std::nullopt})) << "stored only at OK";
  // The chooser's OK changed only the edit dialog's copy. This OK stores it, and with the tray
  // wait gone and no delay the entry is back to the default conditions.
  edit.Edit_Ok->click();
  EXPECT_EQ(state.list.entries[0].conditions, EntryConditions{});
}

}  // namespace
}  // namespace kavelto::testing
