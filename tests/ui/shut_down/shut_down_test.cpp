// The exit dialog: its controls in both languages, the save step before any
// request, the code of each option, a refusal, and the ways to close it.

#include "app/ui/shut_down/shut_down.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/session/session_exit.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/ui/tab_order.h"

// Shows QStrings as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kavelto {
namespace {

using testing::ScriptedDialogs;

// Records each request and how many message boxes had been shown before it.
// While asked, it reports a wait on the status line and runs whileWaiting.
struct RecordingSession : SessionEnd {
  using SessionEnd::LeaveWindows;
  // The reference must stay valid for the session's whole life, and it gives LeaveWindows the
  // current number of boxes rather than the number at construction.
  explicit RecordingSession(const ScriptedDialogs& dialogs) : dialogs(dialogs) {}
  void LeaveWindows(std::uint32_t returnCode, const StatusLine& status) override {
    // The record is made before the early return below, so a request counts even when there is no
    // status line to write or nothing to run.
    requests.push_back({returnCode, dialogs.shown.size()});
    // An empty std::function throws when called, so a test that leaves whileWaiting unset must
    // stop here.
    if (!status || !whileWaiting) return;
    // The text goes out first, so that whileWaiting can find it already on the status line.
    status(" Waiting for editor to answer ...");
    whileWaiting();
  }
  std::function<void()> whileWaiting;
  struct Request {
    std::uint32_t code;
    // With one save question in play, 1 means that it was shown before the request and 0 that the
    // request came first.
    std::size_t messagesBefore;
  };
  const ScriptedDialogs& dialogs;
  std::vector<Request> requests;
};

// Each test gets fresh members, but the rounds of a loop inside one test share them. Such loops
// therefore clear the recorded requests and boxes themselves where an exact count matters.
class ShutDownTest : public ::testing::Test {
 protected:
  static void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    // A fatal assertion returns only from this helper, so the failure is recorded but the calling
    // test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // An unsaved list that SaveBeforeLeaving asks about.
  void MakeUnsaved() {
    state.list.entries = {{"Editor", "c:\\bin\\edit.exe", "On", "Max", ""}};
    state.ConfigChanged = 1;
    // With 1 here no question is asked before the save, as the failed save test relies on.
    state.settings.AutoSaveOnExit = 0;
    // The startup file lies in the temporary folder, so answering Yes writes there.
    state.CurrentStartupFile = windowsDir.file("default.stp").string();
  }

  testing::TempWindowsDir windowsDir;
  ProgramState state;
  ScriptedDialogs dialogs;
  // Members are constructed in the order of their declaration, and session binds to dialogs, so it
  // has to stay below it.
  RecordingSession session{dialogs};
};

TEST_F(ShutDownTest, ControlsInBothLanguagesWithNoOptionSelected) {
  // The ampersands belong to the expected texts: Qt's text() returns them, and each marks the next
  // letter as the Alt shortcut, so "C&lose" is Close with Alt+L.
  const struct {
    Language language;
    const char* title;
    const char* exitWindows;
    const char* restartWindows;
    const char* restartComputer;
    const char* close;
    const char* status;
  } rows[] = {
      {Language::USEnglish, "Shutdown", "Exit &Windows", "&Restart Windows", "Restart &Computer", "C&lose",
       " Select Exit Option"},
      {Language::French, "Arrêt système", "Quitter &Windows", "&Re-démarrer Windows",
       "Re-démarrer l'&Ordinateur", "&Fermer", " Choisissez l'option de sortie"},
  };
  for (const auto& row : rows) {
    // The dialog is never shown here, so its texts must be complete in this language once the
    // constructor returns.
    state.language = row.language;
    ShutDown dialog(state, dialogs, session);
    EXPECT_EQ(dialog.windowTitle(), row.title);
    EXPECT_EQ(dialog.ExitWindows->text(), row.exitWindows);
    EXPECT_EQ(dialog.RestartWindows->text(), row.restartWindows);
    EXPECT_EQ(dialog.RestartComputer->text(), row.restartComputer);
    EXPECT_EQ(dialog.BtnOk->text(), "&Ok");
    EXPECT_EQ(dialog.BtnCancel->text(), row.close);
    EXPECT_EQ(dialog.Statut->text(), row.status);
    EXPECT_EQ(dialog.Line1->frameShape(), QFrame::HLine);
    for (QRadioButton* option : {dialog.ExitWindows, dialog.RestartWindows, dialog.RestartComputer})
      EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
    // With Close as the default button, Enter pressed on an option closes the dialog instead of
    // ending the session.
    EXPECT_TRUE(dialog.BtnCancel->isDefault());
    EXPECT_FALSE(dialog.BtnOk->isDefault());
  }
}

TEST_F(ShutDownTest, AFixedFrameWithoutControlBoxInTheMiddleOfTheScreen) {
  ShutDown dialog(state, dialogs, session);
  ShowActive(dialog);
  EXPECT_TRUE(dialog.isModal());
  // The mask joins three hints, and any one of them left in the flags makes the result nonzero and
  // fails the check.
  EXPECT_FALSE(dialog.windowFlags() &
               (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
  // Equal minimum and maximum sizes leave the user nothing to resize.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  const QRect screen = dialog.screen()->geometry();
  const QSize size = dialog.frameGeometry().size();
  // For a window, pos() is the corner of the frame, so the size must be that of the frame too, not
  // of the contents. On a screen 800 wide, a frame of 300 starts at (800 - 300) / 2 = 250.
  EXPECT_EQ(dialog.pos(), QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2));
}

TEST_F(ShutDownTest, TheTabOrderIsTheOptionsThenOkThenClose) {
  ShutDown dialog(state, dialogs, session);
  ShowActive(dialog);
  QWidget* const order[] = {dialog.ExitWindows, dialog.RestartWindows, dialog.RestartComputer, dialog.BtnOk,
                            dialog.BtnCancel};
  std::vector<QWidget*> chain;
  QWidget* widget = dialog.ExitWindows;
  // The focus chain is a ring through the window's widgets, including ones like labels that are
  // not in order and are passed over. The test for the end comes after the step, since the walk
  // starts on the widget that also ends it.
  do {
    if (std::find(std::begin(order), std::end(order), widget) != std::end(order)) chain.push_back(widget);
    widget = widget->nextInFocusChain();
  } while (widget != dialog.ExitWindows);
  EXPECT_EQ(chain, std::vector<QWidget*>(std::begin(order), std::end(order)));
  // The options are one stop for Tab, as a group of option buttons is; the
  // arrow keys move within it.
  EXPECT_EQ(QApplication::focusWidget(), dialog.ExitWindows);
  // NextTabStop passes over widgets whose focus policy lacks TabFocus. This holds only if the two
  // restart options lack it while nothing is selected, although both are in the chain checked
  // above.
  EXPECT_EQ(testing::NextTabStop(dialog.ExitWindows), dialog.BtnOk);
  EXPECT_EQ(testing::NextTabStop(dialog.BtnOk), dialog.BtnCancel);
}

TEST_F(ShutDownTest, WhileTheSessionWaitsTheStatusLineSaysForWhatAndOkRests) {
  ShutDown dialog(state, dialogs, session);
  QString statusWhileWaiting;
  // Starts as true so that the check below fails if whileWaiting never runs.
  bool okWhileWaiting = true;
  session.whileWaiting = [&] {
    statusWhileWaiting = dialog.Statut->text();
    okWhileWaiting = dialog.BtnOk->isEnabled();
  };
  dialog.ExitWindows->click();
  // click() returns only after the handler has, so the request, the wait and the return to rest
  // all happen within this line.
  dialog.BtnOk->click();
  ASSERT_EQ(session.requests.size(), 1u);
  EXPECT_EQ(statusWhileWaiting, " Waiting for editor to answer ...");
  EXPECT_FALSE(okWhileWaiting);
  // The session came back without ending anything, so the dialog must restore its prompt and let
  // the user try again.
  EXPECT_EQ(dialog.Statut->text(), " Select Exit Option");
  EXPECT_TRUE(dialog.BtnOk->isEnabled());
}

TEST_F(ShutDownTest, AtMostOneOptionIsSelected) {
  ShutDown dialog(state, dialogs, session);
  dialog.RestartWindows->click();
  dialog.RestartComputer->click();
  EXPECT_FALSE(dialog.RestartWindows->isChecked());
  EXPECT_TRUE(dialog.RestartComputer->isChecked());
  EXPECT_FALSE(dialog.ExitWindows->isChecked());
}

TEST_F(ShutDownTest, OkAsksTheSessionWithTheCodeOfTheOption) {
  const struct {
    // A pointer to member lets the table name a button before any dialog exists; each round
    // applies it to its own dialog.
    QRadioButton* ShutDown::*option;
    std::uint32_t code;
  } rows[] = {
      {&ShutDown::ExitWindows, 0}, {&ShutDown::RestartWindows, 0x42}, {&ShutDown::RestartComputer, 0x43}};
  for (const auto& row : rows) {
    // The session outlives the round, so without this the second round would count two requests.
    session.requests.clear();
    ShutDown dialog(state, dialogs, session);
    ShowActive(dialog);
    (dialog.*row.option)->click();
    dialog.BtnOk->click();
    ASSERT_EQ(session.requests.size(), 1u);
    EXPECT_EQ(session.requests[0].code, row.code);
    // RecordingSession returns as a session that did not end would, and the request alone must not
    // close the dialog.
    EXPECT_TRUE(dialog.isVisible());
  }
  // Boxes are not cleared between rounds, so this covers all three options: with nothing unsaved,
  // no question is asked.
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ShutDownTest, OkWithNoOptionOnlySavesAndStaysOpen) {
  MakeUnsaved();
  // One answer is enough, since declining the save leads to no further box.
  dialogs.answers = {Answer::No};
  ShutDown dialog(state, dialogs, session);
  ShowActive(dialog);
  dialog.BtnOk->click();
  EXPECT_EQ(dialogs.shown.size(), 1u);  // the save question
  EXPECT_TRUE(session.requests.empty());
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ShutDownTest, TheSaveQuestionComesBeforeTheRebootWhateverTheAnswer) {
  for (const Answer answer : {Answer::Yes, Answer::No}) {
    // Set again in each round, because the Yes of the first one saves the list.
    MakeUnsaved();
    session.requests.clear();
    dialogs.shown.clear();
    dialogs.answers = {answer};
    ShutDown dialog(state, dialogs, session);
    ShowActive(dialog);
    dialog.RestartComputer->click();
    dialog.BtnOk->click();
    ASSERT_EQ(session.requests.size(), 1u);
    EXPECT_EQ(session.requests[0].code, 0x43u);
    EXPECT_EQ(session.requests[0].messagesBefore, 1u);
    // A single box in total also shows that a successful save reports nothing.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].style, MB_YESNO | MB_ICONQUESTION);
  }
}

// Ending the session after an error box would lose the changes: the dialog
// stays, and so do they, for the user to save elsewhere or close.
TEST_F(ShutDownTest, AFailedSaveKeepsTheSessionAndTheDialog) {
  // 0 takes the path through the save question and 1 the one that saves without asking; both must
  // end in the same error.
  for (const int autoSave : {0, 1}) {
    MakeUnsaved();
    state.settings.AutoSaveOnExit = autoSave;
    // The file has to exist before its permissions can be taken away, so that the save meets a
    // file it may not write.
    testing::WriteFileBytes(windowsDir.file("default.stp"), "");
    std::filesystem::permissions(windowsDir.file("default.stp"), std::filesystem::perms::owner_read);
    dialogs.shown.clear();
    dialogs.answers = {Answer::Yes, Answer::Ok};
    // Without the question the error box is the first to open, so its Ok must be at the front of
    // the answers.
    if (autoSave) dialogs.answers.pop_front();
    ShutDown dialog(state, dialogs, session);
    ShowActive(dialog);
    dialog.ExitWindows->click();
    dialog.BtnOk->click();
    // Restored before the checks, so that an assertion that leaves the test early does not leave
    // the file locked, and the next round can write it again.
    std::filesystem::permissions(windowsDir.file("default.stp"), std::filesystem::perms::owner_all);
    EXPECT_TRUE(session.requests.empty()) << autoSave;
    EXPECT_TRUE(dialog.isVisible()) << autoSave;
    // Still 1, so the changes count as unsaved and a later attempt can save them.
    EXPECT_EQ(state.ConfigChanged, 1) << autoSave;
    ASSERT_FALSE(dialogs.shown.empty());
    // rfind from position 0 can match only at the start, so a result of 0 means that the text
    // begins with this prefix; what follows the carriage return is left open.
    EXPECT_EQ(dialogs.shown.back().text.rfind("Unexpected error 13\r", 0), 0u) << dialogs.shown.back().text;
  }
}

TEST_F(ShutDownTest, ARefusalIsToldOnceAndTheDialogStaysForAnotherTry) {
  for (const Language language : {Language::USEnglish, Language::French}) {
    state.language = language;
    dialogs.shown.clear();
    int asked = 0;
    // A real SessionExit runs here instead of the recorder, because the message under test is its
    // own. The comma expression counts the call and then returns 0, which SessionExit takes as a
    // refusal.
    SessionExit refusing(
        [&](std::uint32_t, std::uint16_t, platform::ExitWindowsProgress&) { return ++asked, 0; }, state,
        dialogs);
    ShutDown dialog(state, dialogs, refusing);
    ShowActive(dialog);
    dialog.ExitWindows->click();
    dialogs.answers = {Answer::Ok};
    dialog.BtnOk->click();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, language == Language::French
                                         ? "Impossible de quitter WINDOWS en ce moment"
                                         : "Cannot quit WINDOWS at this time");
    EXPECT_EQ(dialogs.shown[0].style, MB_OK);
    EXPECT_TRUE(dialog.isVisible());
    dialog.RestartWindows->click();
    dialogs.answers = {Answer::Ok};
    dialog.BtnOk->click();
    // The second request went through, so the refusal left OK working, also for a different
    // option.
    EXPECT_EQ(asked, 2);
  }
}

TEST_F(ShutDownTest, CloseEnterAndEscapeCloseWithoutEndingAnything) {
  for (const int way : {0, 1, 2}) {
    ShutDown dialog(state, dialogs, session);
    ShowActive(dialog);
    // An option is selected in every round, so a key that reached OK by mistake would leave a
    // request behind.
    dialog.RestartComputer->click();
    // A focused push button could take Enter for itself; from an option the key passes on to the
    // dialog, which presses its default button.
    dialog.RestartComputer->setFocus();
    if (way == 0) dialog.BtnCancel->click();
    if (way == 1) QTest::keyClick(dialog.RestartComputer, Qt::Key_Return);
    if (way == 2) QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible()) << way;
  }
  EXPECT_TRUE(session.requests.empty());
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace kavelto
