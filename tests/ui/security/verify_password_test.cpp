// The password prompt: its controls in both languages, and that only a right
// password closes it.

#include "app/ui/security/verify_password.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "tests/support/recording_session.h"
#include "tests/ui/security/security_window_fixture.h"
#include "tests/ui/tab_order.h"

namespace kavelto {
namespace {

using testing::RecordingSession;

class VerifyPasswordTest : public testing::SecurityWindowTest {
 protected:
  VerifyPasswordTest() {
    state.StartedAsSessionShell = true;
    WriteSystemIni("shell=c:\\usr\\bin\\kavelto.exe\r\nsystemshell=\r\n");
    UsePassword("Sesame");
  }
  RecordingSession session;
};

TEST_F(VerifyPasswordTest, CaptionsFieldAndDefaultButton) {
  const struct {
    Language language;
    const char* title;
    const char* label;
  } rows[] = {
      {Language::USEnglish, "Security",
       "The system is password-protected : Please enter password to access this Windows System"},
      {Language::French, "Sécurité",
       "Ce système est protégé par mot de passe : Veuillez entrer le code d'accès pour continuer"},
  };
  for (const auto& row : rows) {
    state.language = row.language;
    VerifyPassword window(state, dialogs, session);
    // Focus and tab order are only meaningful in an active window, so it is shown before the
    // checks instead of by ExpectSecurityFrame at the end.
    ShowActive(window);
    EXPECT_EQ(window.windowTitle(), row.title);
    EXPECT_EQ(window.Label1->text(), row.label);
    EXPECT_EQ(window.Command1->text(), "OK");
    EXPECT_TRUE(window.Command1->isDefault());
    EXPECT_EQ(QApplication::focusWidget(), window.Text1);
    EXPECT_EQ(testing::NextTabStop(window.Text1), window.Command1);
    EXPECT_EQ(window.Text1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(PasswordCharacter(window.Text1), QChar('*'));
    EXPECT_EQ(window.Line1->frameShape(), QFrame::HLine);
    EXPECT_EQ(window.Line2->frameShape(), QFrame::HLine);
    EXPECT_FALSE(window.Picture1->pixmap().isNull());
    ExpectSecurityFrame(window);
  }
}

TEST_F(VerifyPasswordTest, TheFieldHasNoLengthLimit) {
  VerifyPassword window(state, dialogs, session);
  // Far longer than the 20 characters that the fields of the definition accept.
  const QString longText(300, QChar('k'));
  QTest::keyClicks(window.Text1, longText);
  EXPECT_EQ(window.Text1->text(), longText);
}

TEST_F(VerifyPasswordTest, EscapeAndCloseRequestsLeaveThePromptOpen) {
  VerifyPassword window(state, dialogs, session);
  ShowActive(window);
  QTest::keyClick(&window, Qt::Key_Escape);
  // A close event starts out accepted, so the false below proves that the window refused it.
  // Sending it by hand stands for a close request from the window system, which needs no close
  // button.
  QCloseEvent close;
  QApplication::sendEvent(&window, &close);
  EXPECT_FALSE(close.isAccepted());
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(session.codes.empty());
}

TEST_F(VerifyPasswordTest, RetryKeepsTheTextAndTheFocusAndEnterWithTheRightPasswordCloses) {
  VerifyPassword window(state, dialogs, session);
  ShowActive(window);
  // One answer for the one wrong entry; the right password must bring up no message.
  dialogs.answers = {Answer::Retry};
  QTest::keyClicks(window.Text1, "sesame");
  // Return in the field presses the default button, so the user need not leave the field.
  QTest::keyClick(window.Text1, Qt::Key_Return);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Text1->text(), "sesame");
  EXPECT_EQ(QApplication::focusWidget(), window.Text1);
  EXPECT_FALSE(window.Passed());
  // Retry leaves the old text in place, so it is removed before the right password is typed.
  window.Text1->clear();
  QTest::keyClicks(window.Text1, "Sesame");
  QTest::keyClick(window.Text1, Qt::Key_Return);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.Passed());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(session.codes.empty());
}

TEST_F(VerifyPasswordTest, TheFourthWrongEntryEndsTheSessionAndARefusalKeepsThePrompt) {
  VerifyPassword window(state, dialogs, session);
  ShowActive(window);
  dialogs.answers = {Answer::Retry, Answer::Retry, Answer::Retry, Answer::Ok};
  // The field stays empty, which does not match "Sesame", so each click is a wrong entry. The
  // first three are answered with Retry; the fourth brings the stop message and then the request.
  for (int entry = 0; entry < 4; ++entry) window.Command1->click();
  // The braces make a list with the single element 0, not an empty one: exactly one request, with
  // code 0.
  EXPECT_EQ(session.codes, std::vector<std::uint32_t>{0});
  EXPECT_EQ(dialogs.shown.back().style, MB_OK | MB_ICONSTOP);
  // The recorder returns as a refused request would. The prompt must then still stand, or a failed
  // exit would let the user in.
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.Passed());
}

// Started in a session, the prompt that gives up closes unpassed: the program
// ends, the session goes on.
TEST_F(VerifyPasswordTest, StartedInASessionTheFourthWrongEntryClosesThePromptUnpassed) {
  state.StartedAsSessionShell = false;
  VerifyPassword window(state, dialogs, session);
  ShowActive(window);
  dialogs.answers = {Answer::Retry, Answer::Retry, Answer::Retry, Answer::Ok};
  for (int entry = 0; entry < 4; ++entry) window.Command1->click();
  EXPECT_TRUE(session.codes.empty());
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.Passed());
  EXPECT_EQ(window.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace kavelto
