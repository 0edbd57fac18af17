// The working-directory chooser: where it starts, how its lists follow the text
// and each other, the unreadable drive, the create question and what OK writes.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/ui/entry_dialogs/directory_exists.h"
#include "app/ui/entry_dialogs/frm_work_dir.h"
#include "app/ui/widgets/directory_list_box.h"
#include "app/ui/widgets/drive_list_box.h"
#include "platform/dos/text_case.h"
#include "tests/ui/entry_dialogs/entry_dialog_fixture.h"
#include "tests/ui/tab_order.h"

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;

// Stands in for the window whose field the chooser fills. The count of writes is kept beside the
// text so that a test can tell a write of an unchanged or empty text from no write at all.
class FakeCaller : public WorkDirCaller {
 public:
  std::string WorkDirText() const override { return text; }
  void SetWorkDirText(std::string_view value) override {
    text = value;
    ++writes;
  }
  std::string text;
  int writes = 0;
};

// Each test gets two sibling folders, Work and Other, both with a Sub inside. Because both have a
// Sub, a drive mapped onto Other can be opened one level deep just as Work can.
class WorkDirChooser : public EntryDialogTest {
 protected:
  void SetUp() override {
    EntryDialogTest::SetUp();
    fs::create_directories(windowsDir.host() / "Work" / "Sub");
    fs::create_directories(windowsDir.host() / "Other" / "Sub");
    state.ProgramDirectory = "C:\\program";
  }

  std::string Shown(const QLineEdit* field) const { return field->text().toStdString(); }

  FakeCaller caller;
};

TEST_F(WorkDirChooser, CaptionsAndTabOrderFollowTheLanguage) {
  const struct {
    Language language;
    const char *title, *label1, *label2, *cancel;
  } rows[] = {
      {Language::USEnglish, "Set Application Home Directory", "Directo&ry", "&Drive", "Cancel"},
      {Language::French, "Répertoire initial", "&Répertoire", "&Disques", "Annuler"},
  };
  // The language is set before each chooser is built, so this covers captions at construction, not
  // a switch while a chooser is open.
  for (const auto& row : rows) {
    state.language = row.language;
    FrmWorkDir chooser(state, dialogs, caller);
    EXPECT_EQ(chooser.windowTitle().toStdString(), row.title);
    EXPECT_EQ(chooser.Label1->text().toStdString(), row.label1);
    EXPECT_EQ(chooser.Label2->text().toStdString(), row.label2);
    EXPECT_EQ(chooser.CmdOk->text(), "OK");
    EXPECT_EQ(chooser.CmdCancel->text().toStdString(), row.cancel);
    // Each check starts from the control the previous one ended on, so together the four fix a
    // single order: OK, Cancel, the text, the folder list, the drive list.
    EXPECT_EQ(NextTabStop(chooser.CmdOk), chooser.CmdCancel);
    EXPECT_EQ(NextTabStop(chooser.CmdCancel), chooser.TextArea);
    EXPECT_EQ(NextTabStop(chooser.TextArea), chooser.DirList);
    EXPECT_EQ(NextTabStop(chooser.DirList), chooser.DriveList);
    EXPECT_TRUE(chooser.CmdOk->isDefault());
  }
}

TEST_F(WorkDirChooser, StartsFromTheCallersFieldOrTheCurrentDirectory) {
  FrmWorkDir onCurrent(state, dialogs, caller);
  EXPECT_EQ(Shown(onCurrent.TextArea), platform::CurDir());
  EXPECT_EQ(onCurrent.DirList->Path(), platform::CurDir());

  // The whole path is put in lower case, yet the field is expected to show Work with its capital:
  // the chooser shows the folder's own spelling, not the one it was given.
  caller.text = platform::LCase(DosFolder("work"));  // found without regard to case
  FrmWorkDir onField(state, dialogs, caller);
  EXPECT_EQ(Shown(onField.TextArea), DosFolder("Work"));
  EXPECT_EQ(onField.DirList->Path(), DosFolder("Work"));
  EXPECT_EQ(onField.DriveList->Drive(), "c:");

  // Read again rather than taken from the start of the test, because opening a chooser on Work may
  // have moved the current directory. The list must fall back to the directory in force just
  // before this chooser is built, while the field keeps the text that could not be followed.
  const std::string current = platform::CurDir();
  caller.text = "q:\\data";  // no such drive
  FrmWorkDir onMissing(state, dialogs, caller);
  EXPECT_EQ(Shown(onMissing.TextArea), "q:\\data");
  EXPECT_EQ(onMissing.DirList->Path(), current);
}

TEST_F(WorkDirChooser, ListsFollowEachOtherAndTheTypedText) {
  // Mapped before the chooser is built, so that its drive list can hold r: when the test looks for
  // it.
  ASSERT_TRUE(platform::MapDrive('R', (windowsDir.host() / "Other").string()));
  caller.text = DosFolder("Work");
  FrmWorkDir chooser(state, dialogs, caller);
  chooser.show();

  // Opening a folder of the list.
  QListWidgetItem* sub = chooser.DirList->findItems("Sub", Qt::MatchEndsWith).value(0);
  // value(0) yields null when no entry ends in Sub, and the signal below must not be sent with a
  // null item.
  ASSERT_NE(sub, nullptr);
  emit chooser.DirList->itemActivated(sub);
  EXPECT_EQ(Shown(chooser.TextArea), DosFolder("Work\\Sub"));

  // Picking another drive.
  chooser.DriveList->setCurrentIndex(chooser.DriveList->findData("r:"));
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // sends it itself to play the user's part.
  emit chooser.DriveList->activated(chooser.DriveList->currentIndex());
  EXPECT_EQ(chooser.DirList->Path(), "R:\\");
  EXPECT_EQ(Shown(chooser.TextArea), "R:\\");

  // Leaving the text field after typing an existing folder.
  chooser.activateWindow();
  // Focus events reach widgets only in the active window. Without this wait the field might never
  // gain the focus, and moving to the list would then not count as leaving it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
  chooser.TextArea->setFocus();
  chooser.TextArea->setText(QString::fromStdString(DosFolder("Work\\Sub")));
  chooser.DirList->setFocus();
  EXPECT_EQ(chooser.DirList->Path(), DosFolder("Work\\Sub"));
  // The drive list stood on r: from the step before, so c: here shows that leaving the field moved
  // both lists and not the folder list alone.
  EXPECT_EQ(chooser.DriveList->Drive(), "c:");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(WorkDirChooser, AnUnreadableDriveIsReportedAndTheDriveListGoesBack) {
  // Q: points at a host folder that was not created, so the drive can be picked from the list but
  // reading it fails.
  ASSERT_TRUE(platform::MapDrive('Q', (windowsDir.host() / "gone").string()));
  const struct {
    Language language;
    // The English message ends with the system's own wording of the error, built here from the
    // same error code so the test doesn't depend on that wording. The French one carries no such
    // detail.
    std::string message;
  } rows[] = {
      {Language::USEnglish, "There was an error while accessing to drive\r\n" +
                                std::make_error_code(std::errc::no_such_file_or_directory).message()},
      {Language::French, "L'unité sélectionnée n'est pas prête"},
  };
  for (const auto& row : rows) {
    state.language = row.language;
    dialogs.shown.clear();
    dialogs.answers = {Answer::Ok};
    FrmWorkDir chooser(state, dialogs, caller);
    // Taken from this very chooser before the drive is picked, so the last check shows that a
    // failed change leaves the folder list where it was.
    const std::string before = chooser.DirList->Path();
    chooser.DriveList->setCurrentIndex(chooser.DriveList->findData("q:"));
    emit chooser.DriveList->activated(chooser.DriveList->currentIndex());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, row.message);
    EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(chooser.DriveList->Drive(), "c:");
    EXPECT_EQ(chooser.DirList->Path(), before);
  }
}

TEST_F(WorkDirChooser, OkOffersToCreateAMissingDirectoryWithNoAsDefault) {
  const std::string fresh = DosFolder("fresh");
  const std::string deep = DosFolder("a\\b\\c");
  // The order matters: answering No leaves fresh absent, so the second row is asked about it again
  // and can create it. In the third row neither a nor a\b exists, so the directory isn't made, but
  // the typed text still reaches the caller.
  const struct {
    std::string typed;
    Answer answer;
    bool created;
    bool written;
  } rows[] = {
      {fresh, Answer::No, false, false},
      {fresh, Answer::Yes, true, true},
      {deep, Answer::Yes, false, true},  // its parent is missing: written all the same
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    // A new caller brings the count back to 0, so each row judges its own click alone.
    caller = FakeCaller{};
    dialogs.shown.clear();
    dialogs.answers = {row.answer};
    FrmWorkDir chooser(state, dialogs, caller);
    chooser.show();
    chooser.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
    chooser.TextArea->setText(QString::fromStdString(row.typed));
    chooser.CmdOk->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "The specified directory does not exists \n" + row.typed + "\nCreate that directory ?");
    // MB_DEFBUTTON2 makes the second button the default, which is No in a Yes and No box, so
    // pressing Enter at once creates nothing.
    EXPECT_EQ(dialogs.shown[0].style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(platform::DirectoryExists(row.typed), row.created);
    EXPECT_EQ(caller.writes, row.written ? 1 : 0);
    if (row.written) {
      EXPECT_EQ(caller.text, row.typed);
    }
    // Writing and closing go together: after No the chooser stays open with the focus back in the
    // text field, ready for a correction.
    EXPECT_EQ(chooser.isVisible(), !row.written);
    if (!row.written) {
      EXPECT_EQ(QApplication::focusWidget(), chooser.TextArea);
    }
  }
}

TEST_F(WorkDirChooser, OkWritesAnExistingOrEmptyPathWithoutAskingAndCancelWritesNothing) {
  state.language = Language::French;
  caller.text = "c:\\old";
  FrmWorkDir cancelled(state, dialogs, caller);
  cancelled.TextArea->setText(QString::fromStdString(DosFolder("Work")));
  cancelled.CmdCancel->click();
  EXPECT_EQ(caller.writes, 0);

  // The order gives the empty text its meaning: after the first pass the caller holds the path of
  // Work, so finding it empty after the second proves that the empty text was really written.
  for (const std::string& typed : {DosFolder("Work"), std::string()}) {
    FrmWorkDir chooser(state, dialogs, caller);
    chooser.TextArea->setText(QString::fromStdString(typed));
    chooser.CmdOk->click();
    EXPECT_EQ(caller.text, typed);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
  }
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(platform::CurDir(), DosFolder("Work"));  // the test leaves the folder current
}

TEST_F(WorkDirChooser, DirectoryExistsChangesDriveOnlyAwayFromTheProgramsOwn) {
  ASSERT_TRUE(platform::MapDrive('R', (windowsDir.host() / "Other").string()));
  const std::string work = DosFolder("Work");
  const struct {
    std::string path;
    bool exists;
    char driveAfter;
  } rows[] = {
      {work, true, 'C'},    {"R:\\Sub", true, 'R'}, {work + "\\missing", false, 'C'},
      {"work", false, 'C'},  // "wo" is no drive
      {"", false, 'C'},
  };
  for (const auto& row : rows) {
    // Every row starts from C:, otherwise the R: left by the second row would carry over into the
    // rows that expect C: afterwards.
    ASSERT_TRUE(platform::ChDrive("C:"));
    EXPECT_EQ(DirectoryExists(row.path, "C:\\program"), row.exists) << row.path;
    EXPECT_EQ(platform::CurrentDrive(), row.driveAfter) << row.path;
  }
  // Each drive keeps a current directory of its own, as in DOS. C: still stands in Work although
  // later rows on it failed, so a path that isn't found doesn't move it.
  EXPECT_EQ(platform::CurDir("C"), work);
  EXPECT_EQ(platform::CurDir("R"), "R:\\Sub");
}

}  // namespace
}  // namespace kavelto::testing
