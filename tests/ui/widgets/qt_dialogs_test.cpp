/*
 * Checks that the Qt dialogs behave as the Windows message boxes and file dialogs whose styles,
 * filters and DOS paths the program uses. The tests of QtNameFilters, MakeMessageBox and
 * MakeFileDialog inspect what these return without waiting for an answer. Those of QtDialogs run
 * the real modal calls, which block until the dialog is answered. They therefore queue a
 * zero-delay timer before the call; it fires in the dialog's own event loop, finds the dialog as
 * the active modal widget and answers it.
 */
#include "app/ui/widgets/qt_dialogs.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/dos/dos_paths.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto {
namespace {

// The Windows form alternates descriptions and patterns, separated by bars; the Qt form is one
// string for each pair, with the patterns in parentheses.
struct FilterCase {
  std::string windowsFilter;
  QStringList qtFilters;
};

// A description that already ends in its pattern stays as it is, and the last bar may be missing.
// Otherwise the pattern is appended, with spaces for semicolons: "Programs" with
// "*.exe;*.com;*.pif" becomes "Programs (*.exe *.com *.pif)". "Documents (*.txt)" with "*.wri"
// gets a second pair of parentheses, since the pattern counts and not the description. An empty
// filter gives an empty list, not one blank entry.
TEST(QtNameFilters, TurnsDescriptionPatternPairsIntoQtFilters) {
  const FilterCase cases[] = {
      {"Startup files (*.stp)|*.stp|", {"Startup files (*.stp)"}},
      {"Startup files (*.stp)|*.stp", {"Startup files (*.stp)"}},
      {"Programs|*.exe;*.com;*.pif|All files (*.*)|*.*|",
       {"Programs (*.exe *.com *.pif)", "All files (*.*)"}},
      {"Documents (*.txt)|*.wri|", {"Documents (*.txt) (*.wri)"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QtNameFilters(c.windowsFilter), c.qtFilters) << c.windowsFilter;
  }
}

struct StyleCase {
  int style;
  QList<QMessageBox::StandardButton> buttons;
  QMessageBox::Icon icon;
  QMessageBox::StandardButton defaultButton;
};

// The default flag counts buttons in the Windows order, and without one the first button is the
// default. So Yes/No with MB_DEFBUTTON2 gives No, and Yes/No/Cancel with MB_DEFBUTTON3 gives
// Cancel.
TEST(MakeMessageBox, MapsWindowsStylesOntoButtonsIconsAndTheDefault) {
  const StyleCase cases[] = {
      {MB_OK, {QMessageBox::Ok}, QMessageBox::NoIcon, QMessageBox::Ok},
      {MB_OK | MB_ICONSTOP, {QMessageBox::Ok}, QMessageBox::Critical, QMessageBox::Ok},
      {MB_OK | MB_ICONEXCLAMATION, {QMessageBox::Ok}, QMessageBox::Warning, QMessageBox::Ok},
      {MB_OK | MB_ICONINFORMATION, {QMessageBox::Ok}, QMessageBox::Information, QMessageBox::Ok},
      {MB_YESNO | MB_ICONQUESTION,
       {QMessageBox::Yes, QMessageBox::No},
       QMessageBox::Question,
       QMessageBox::Yes},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
       {QMessageBox::Yes, QMessageBox::No},
       QMessageBox::Question,
       QMessageBox::No},
      {MB_RETRYCANCEL | MB_ICONSTOP,
       {QMessageBox::Retry, QMessageBox::Cancel},
       QMessageBox::Critical,
       QMessageBox::Retry},
      {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3,
       {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
       QMessageBox::Question,
       QMessageBox::Cancel},
  };
  for (const auto& c : cases) {
    const auto box = MakeMessageBox("text", c.style, "Title", nullptr);
    QList<QMessageBox::StandardButton> buttons;
    for (QAbstractButton* button : box->buttons()) buttons << box->standardButton(button);
    // Qt lists the buttons in an order that can depend on the platform's layout, so both lists are
    // sorted and only the set of buttons is compared.
    std::sort(buttons.begin(), buttons.end());
    auto expected = c.buttons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(buttons, expected) << c.style;
    EXPECT_EQ(box->icon(), c.icon) << c.style;
    EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton) << c.style;
  }
}

TEST(MakeMessageBox, ShowsCarriageReturnsAsLineBreaksAndMarkupAsText) {
  // Covers the three line endings: a lone \r and a lone \n each give one break, and \r\n gives
  // one, not two.
  const auto box = MakeMessageBox("Warning !\r <Del> line\r\nlast\nend", MB_OK, "Exit", nullptr);
  EXPECT_EQ(box->text(), "Warning !\n <Del> line\nlast\nend");
  // Under Qt's automatic format a text such as <Del> could be taken for a tag and vanish from the
  // message.
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->windowTitle(), "Exit");
}

// A short message under a long title: the title bar must show the whole title
// beside the window manager's buttons, in the window manager's larger font.
TEST(MakeMessageBox, IsWideEnoughForItsTitleBesideTheTitleBarButtons) {
  for (const char* title : {"Kavelto", "Confirm Move Operation", "Program Start Failed ! Error  2",
                            "Ajouter un programme à la liste de démarrage"}) {
    const auto box = MakeMessageBox("Error", MB_OK, title, nullptr);
    // A message box settles its size when it is shown, so the width is read only after this.
    box->show();
    QFont titleFont = box->font();
    titleFont.setBold(true);
    // The window manager's font is not known here, so a bold one a quarter larger stands for it:
    // 10 points become 12.5.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title);
    // The title bar height serves as the width of one button, with 24 pixels as the least. Five
    // such widths are required beside the title, so at least 120 pixels.
    const int buttonWidth =
        std::max(box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box.get()), 24);
    EXPECT_GE(box->width(), titleWidth + 5 * buttonWidth) << title;
  }
}

// Presses a key in the message box that is about to open.
void PressInNextBox(Qt::Key key) {
  // The timer can fire only once an event loop runs, which is the one of the box opened next. The
  // key is captured by value because this function has returned by then.
  QTimer::singleShot(0, [key] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, key);
  });
}

TEST(QtDialogs, EnterAnswersWithTheDefaultButton) {
  QtDialogs dialogs;
  PressInNextBox(Qt::Key_Return);
  EXPECT_EQ(dialogs.MessageBox("Sure ?", MB_YESNO | MB_ICONQUESTION, "Q"), Answer::Yes);
  PressInNextBox(Qt::Key_Return);
  EXPECT_EQ(dialogs.MessageBox("Sure ?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "Q"), Answer::No);
  // Escape must give Cancel although Retry is the default button, so the two keys are told apart.
  PressInNextBox(Qt::Key_Escape);
  EXPECT_EQ(dialogs.MessageBox("Again ?", MB_RETRYCANCEL, "Q"), Answer::Cancel);
  PressInNextBox(Qt::Key_Return);
  EXPECT_EQ(dialogs.MessageBox("Replace ?", MB_YESNOCANCEL | MB_DEFBUTTON3, "Q"), Answer::Cancel);
  PressInNextBox(Qt::Key_Return);
  EXPECT_EQ(dialogs.MessageBox("Done", MB_OK, "Q"), Answer::Ok);
}

TEST(MakeFileDialog, CarriesTheRequestOverToQt) {
  testing::TempWindowsDir folder;
  const std::string dosFolder = platform::HostPathToDos(folder.host().string());
  const FileDialogRequest request{"Startup files (*.stp)|*.stp|", "stp", "", dosFolder};

  const auto open = MakeFileDialog(request, FileDialogKind::Open, nullptr);
  EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(open->nameFilters(), QStringList{"Startup files (*.stp)"});
  EXPECT_EQ(open->selectedNameFilter(), "Startup files (*.stp)");
  // The request names "stp", but with a default suffix Qt would add it to a typed name by itself.
  EXPECT_EQ(open->defaultSuffix(), "");
  // The request carries the folder as a DOS path, so this checks the way back to the host path.
  EXPECT_EQ(open->directory().absolutePath(), QString::fromStdString(folder.host().string()));

  const auto save = MakeFileDialog(request, FileDialogKind::Save, nullptr);
  EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
  // The program asks itself before it replaces a file.
  EXPECT_TRUE(save->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(QtDialogs, ReturnsTheChosenFileAsADosPathAndNothingOnCancel) {
  testing::TempWindowsDir folder;
  // The temporary stream creates the file and closes it at once, so there is an existing file to
  // choose.
  std::ofstream(folder.file("list.stp")) << "";
  const FileDialogRequest request{"Startup files (*.stp)|*.stp|", "stp", "",
                                  platform::HostPathToDos(folder.host().string())};
  QtDialogs dialogs;

  QTimer::singleShot(0, [&folder] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QString::fromStdString(folder.file("list.stp").string()));
    // accept() is protected in QFileDialog but public in QDialog; being virtual, the file dialog's
    // own version still runs through the base.
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(dialogs.OpenFileName(request), platform::HostPathToDos(folder.file("list.stp").string()));

  // Closing the dialog counts as rejecting it, which must give no name rather than an empty one.
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_EQ(dialogs.SaveFileName(request), std::nullopt);
}

// The name typed in the dialog comes back unchanged, extension or not, so that
// the program's own extension rules decide.
TEST(QtDialogs, ReturnTheNameAsTyped) {
  testing::TempWindowsDir folder;
  // The folder has to exist for "DATA.DIR/LIST" to be a valid place, and its dot must not be
  // mistaken for the extension of LIST.
  std::filesystem::create_directory(folder.file("DATA.DIR"));
  const FileDialogRequest request{"Startup files (*.stp)|*.stp|", "stp", "",
                                  platform::HostPathToDos(folder.host().string())};
  QtDialogs dialogs;
  for (const std::string typed : {"LIST", "DATA.DIR/LIST", "list.txt", "New.stp"}) {
    for (const FileDialogKind kind : {FileDialogKind::Open, FileDialogKind::Save}) {
      // Capturing the loop variable by reference works because the modal call below returns, with
      // the timer already fired, before the round ends.
      QTimer::singleShot(0, [&typed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // This is the object name of the name field in Qt's own file dialog; a native one would
        // have no such child.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(typed));
        QTest::keyClick(name, Qt::Key_Return);
      });
      const auto chosen =
          kind == FileDialogKind::Open ? dialogs.OpenFileName(request) : dialogs.SaveFileName(request);
      // "LIST" must come back as LIST in the folder, without .stp, and Open must accept it
      // although this test creates no such file.
      EXPECT_EQ(chosen, platform::HostPathToDos(folder.file(typed).string())) << typed;
    }
  }
}

}  // namespace
}  // namespace kavelto
