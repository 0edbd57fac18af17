// The password definition: its controls in both languages, the hidden 20-character
// fields, the check of the current password and of the confirmation.

#include "app/ui/security/define_password.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "tests/ui/security/security_window_fixture.h"
#include "tests/ui/tab_order.h"

namespace kavelto {
namespace {

using testing::NextTabStop;

// The whole text is compared, line break included. The test that uses it never sets
// state.language, so it counts on the fixture starting in US English.
constexpr std::string_view kCurrentWrongUS =
    "Given Current Password does not match Current Password\n"
    "You must give me the current password before I let you change it !";

// googletest builds a new fixture for each test, so the password, the INI files and the recorded
// messages never carry over between tests. Within one test every window shares the same state,
// dialogs and takeover. A test therefore sets up state and queues its answers first, then drives
// the window, then reads dialogs.shown and the profile files.
class DefinePasswordTest : public testing::SecurityWindowTest {
 protected:
  // Runs before each test body, so a shell line is in place for the OK test to see replaced.
  DefinePasswordTest() { WriteSystemIni("shell=progman.exe\r\n"); }
};

TEST_F(DefinePasswordTest, CaptionsInBothLanguages) {
  const struct {
    Language language;
    const char* title;
    const char* label4;
    const char* label1;
    const char* label2;
    const char* label3;
    const char* cancel;
  } rows[] = {
      {Language::USEnglish, "Define Security", "Enter current password", "Enter new password",
       "Conform password",
       "Use a password to protect access to your system. If the user don't enter the password, he will not "
       "be "
       "able to start your Windows System",
       "Cancel"},
      {Language::French, "Définir la sécurité", "Mot de passe actuel", "Nouveau mot de passe",
       "Confirmation mot de passe",
       "Utilisez un mot de passe pour protéger votre système.\nSi l'utilisateur ne donne pas le bon mot de "
       "passe, "
       "il ne pourra pas accéder à votre système Windows",
       "Annuler"},
  };
  // Each row builds its own window after the language is set, so the captions must be right as
  // soon as the constructor returns.
  for (const auto& row : rows) {
    state.language = row.language;
    DefinePassword window(state, dialogs, takeover);
    EXPECT_EQ(window.windowTitle(), row.title);
    EXPECT_EQ(window.Label4->text(), row.label4);
    EXPECT_EQ(window.Label1->text(), row.label1);
    EXPECT_EQ(window.Label2->text(), row.label2);
    EXPECT_EQ(window.Label3->text(), row.label3);
    EXPECT_EQ(window.Command1->text(), "OK");
    EXPECT_EQ(window.Command2->text(), row.cancel);
    EXPECT_EQ(window.Line1->frameShape(), QFrame::HLine);
    EXPECT_FALSE(window.Picture1->pixmap().isNull());
    // Comes last because it shows the window; the checks above need only a constructed one.
    ExpectSecurityFrame(window);
  }
}

TEST_F(DefinePasswordTest, FieldsShowStarsTakeTwentyCharactersAndFollowTheTabOrder) {
  // Must come before the window is built: without a current password the first field is disabled
  // and focus starts in Password1, as the next test shows.
  UsePassword("old");
  DefinePassword window(state, dialogs, takeover);
  ShowActive(window);
  EXPECT_EQ(QApplication::focusWidget(), window.OldPassword);
  for (QLineEdit* field : {window.OldPassword, window.Password1, window.Password2}) {
    EXPECT_EQ(field->echoMode(), QLineEdit::Password) << field->objectName().toStdString();
    // The echo mode only says that the text is hidden. The sign drawn in its place comes from the
    // style, so it is checked separately.
    EXPECT_EQ(PasswordCharacter(field), QChar('*')) << field->objectName().toStdString();
    EXPECT_EQ(field->maxLength(), 20);
  }
  // All 26 letters are typed and the field keeps the first 20, a to t; the rest are dropped
  // without a message.
  QTest::keyClicks(window.Password1, "abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(window.Password1->text(), "abcdefghijklmnopqrst");
  EXPECT_EQ(NextTabStop(window.OldPassword), window.Password1);
  EXPECT_EQ(NextTabStop(window.Password1), window.Password2);
  EXPECT_EQ(NextTabStop(window.Password2), window.Command1);
  EXPECT_EQ(NextTabStop(window.Command1), window.Command2);
}

TEST_F(DefinePasswordTest, WithoutPasswordTheCurrentFieldIsDisabled) {
  DefinePassword window(state, dialogs, takeover);
  ShowActive(window);
  EXPECT_FALSE(window.OldPassword->isEnabled());
  // A disabled field cannot take focus, so the user starts at the new password.
  EXPECT_EQ(QApplication::focusWidget(), window.Password1);
}

TEST_F(DefinePasswordTest, LeavingTheCurrentFieldWithAWrongTextClosesTheDialog) {
  UsePassword("Old one");
  // A snapshot of the files, so that any write at all shows up in the comparison at the end, not
  // just one to a known key.
  const std::string before = ProfileFiles();
  DefinePassword window(state, dialogs, takeover);
  ShowActive(window);
  // Queued before the Tab key, because the message comes up while that key is being handled.
  dialogs.answers = {Answer::Ok};
  // Differs from "Old one" only in the case of its first letter, which shows that the check is
  // case-sensitive.
  QTest::keyClicks(window.OldPassword, "old one");
  QTest::keyClick(window.OldPassword, Qt::Key_Tab);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
  // ASSERT rather than EXPECT, since reading shown[0] from an empty list would be undefined
  // behaviour.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, kCurrentWrongUS);
  EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(ProfileFiles(), before);
}

TEST_F(DefinePasswordTest, TheRightCurrentPasswordThenAMismatchKeepsTheDialogOpen) {
  UsePassword("Old one");
  DefinePassword window(state, dialogs, takeover);
  ShowActive(window);
  QTest::keyClicks(window.OldPassword, "Old one");
  // Leaving the field runs the check. With the right text it passes silently, so no answer is
  // queued yet.
  QTest::keyClick(window.OldPassword, Qt::Key_Tab);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(dialogs.shown.empty());
  QTest::keyClicks(window.Password1, "new");
  // Again only the case differs, so "new" and "New" must count as a mismatch.
  QTest::keyClicks(window.Password2, "New");
  dialogs.answers = {Answer::Ok};
  window.Command1->click();
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "New & Confirm Password don't match - Try again please");
  // Focus returns to the first of the two new fields, and both texts stay so that the user can
  // correct them.
  EXPECT_EQ(QApplication::focusWidget(), window.Password1);
  EXPECT_EQ(window.Password1->text(), "new");
  EXPECT_EQ(window.Password2->text(), "New");
  // Nothing was stored under the key, so a mismatch is caught before anything is saved.
  EXPECT_EQ(Setting("Security2"), "(missing)");
}

TEST_F(DefinePasswordTest, OkSavesTheNewPasswordAndClosesTheDialog) {
  UsePassword("Old one");
  DefinePassword window(state, dialogs, takeover);
  ShowActive(window);
  // No Tab follows, so the current password is accepted here through OK alone, without a separate
  // step of leaving the field.
  QTest::keyClicks(window.OldPassword, "Old one");
  QTest::keyClicks(window.Password1, "Brand new");
  QTest::keyClicks(window.Password2, "Brand new");
  dialogs.answers = {Answer::Ok};
  window.Command1->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  // The setting holds a written form of the password, not its plain text, so it is tested with
  // PasswordMatches instead of being compared with "Brand new".
  EXPECT_TRUE(PasswordMatches(Setting("Security2"), "Brand new"));
  // File and memory must hold the same record, or a later check in this run would disagree with
  // one made from the file.
  EXPECT_EQ(Setting("Security2"), state.settings.CurrentPassword);
  EXPECT_EQ(Boot("shell"), testing::kOwnPath);
}

// OK pressed while the focus never left the current field still checks it.
TEST_F(DefinePasswordTest, OkWithoutLeavingAWrongCurrentFieldSavesNothing) {
  UsePassword("Old one");
  const std::string before = ProfileFiles();
  DefinePassword window(state, dialogs, takeover);
  ShowActive(window);
  // The two new fields match, so the wrong current password is the only thing that can stop the
  // save.
  window.Password1->setText("mine");
  window.Password2->setText("mine");
  window.OldPassword->setFocus();
  QTest::keyClicks(window.OldPassword, "guess");
  dialogs.answers = {Answer::Ok};
  window.Command1->click();
  EXPECT_FALSE(window.isVisible());
  // Exactly one message: the check made by OK must not be reported a second time as the window
  // closes.
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(ProfileFiles(), before);
}

TEST_F(DefinePasswordTest, CancelAndEscapeChangeNothing) {
  const std::string before = ProfileFiles();
  for (const bool escape : {false, true}) {
    DefinePassword window(state, dialogs, takeover);
    ShowActive(window);
    // A matching pair that OK could save, so unchanged files prove that leaving the window
    // discards it.
    QTest::keyClicks(window.Password1, "x");
    QTest::keyClicks(window.Password2, "x");
    if (escape)
      QTest::keyClick(&window, Qt::Key_Escape);
    else
      window.Command2->click();
    EXPECT_FALSE(window.isVisible());
  }
  EXPECT_EQ(ProfileFiles(), before);
  // The list gathers messages from both passes, so one check after the loop covers the button and
  // the Escape key.
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace kavelto
