// The security commands of the main window and the password prompt at start-up.

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "app/security/password_record.h"
#include "app/ui/security/define_password.h"
#include "app/ui/security/frm_security.h"
#include "app/ui/security/verify_password.h"
#include "tests/ui/main_screen/main_screen_fixture.h"

namespace kavelto {
namespace {

using testing::MainScreenTest;
using testing::RecordingSession;

// Runs act on the next modal window of the given type once it is open.
template <typename Dialog, typename Act>
void WhenOpen(QObject* owner, Act act) {
  // The timer belongs to owner, so one whose dialog never opens is deleted along with it.
  auto* poll = new QTimer(owner);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      // Stopped before act runs: if act enters an event loop of its own, another tick would find
      // the same dialog and run act twice.
      poll->stop();
      poll->deleteLater();
      act(dialog);
    }
  });
  // A command that opens a modal dialog returns only once the dialog is closed, so WhenOpen has to
  // be called before that command. The ticks then arrive inside the dialog's own event loop.
  poll->start(5);
}

class MainScreenSecurityTest : public MainScreenTest {
 protected:
  // A protected start: one entry in the list, the older password form stored.
  void ProtectedStart() {
    WriteWindowsFile("win.ini", "[Trellon]\r\nSecurity=Enabled\r\nSecurity2=emaseS\r\n");
    WriteWindowsFile("default.stp",
                     "[ProgramDescription]\r\nFile0=Clock\r\n[ProgramPath]\r\n"
                     "File0=c:\\windows\\clock.exe\r\n[ProgramActive]\r\nFile0=Off\r\n");
  }
  std::vector<std::string> opened;
  RecordingSession& session = services.session;
};

TEST_F(MainScreenSecurityTest, TheOptionsMenuOffersTheSecurityCommandsInBothLanguages) {
  Load();
  EXPECT_TRUE(window.menus.MnuSep8->isSeparator());
  EXPECT_EQ(window.menus.MnuSecurity->text(), "&Security ...");
  EXPECT_EQ(window.menus.MnuDefinePassword->text(), "Define &password ...");
  EXPECT_TRUE(window.menus.MnuOption->actions().contains(window.menus.MnuSecurity));
  window.SetFrench();
  EXPECT_EQ(window.menus.MnuSecurity->text(), "Sé&curité ...");
  EXPECT_EQ(window.menus.MnuDefinePassword->text(), "Définir le mot de &passe ...");
}

TEST_F(MainScreenSecurityTest, TheSecurityCommandWritesItsStatusTextThenOpensTheDialog) {
  Load();
  window.SetFrench();
  QString statusWhileOpen;
  WhenOpen<FrmSecurity>(&window, [&](FrmSecurity* security) {
    statusWhileOpen = window.controls.StatusLine->text();
    EXPECT_TRUE(security->OptionOff->isChecked());
    security->Command3->click();
  });
  window.menus.MnuSecurity->trigger();
  EXPECT_EQ(statusWhileOpen, "Conrôler les paramètres de sécurité");
}

// As in the security dialog, a password is defined only while protection is
// on: defining one takes the shell over.
TEST_F(MainScreenSecurityTest, DefinePasswordIsOfferedOnlyWhileProtectionIsOn) {
  Load();
  const auto offeredWhenTheMenuOpens = [this] {
    emit window.menus.MnuOption->aboutToShow();
    return window.menus.MnuDefinePassword->isEnabled();
  };
  EXPECT_FALSE(offeredWhenTheMenuOpens());
  bool opened = false;
  WhenOpen<DefinePassword>(&window, [&opened](DefinePassword* definition) {
    opened = true;
    definition->Command2->click();
  });
  window.menus.MnuDefinePassword->trigger();
  EXPECT_FALSE(opened);

  WhenOpen<FrmSecurity>(&window, [this](FrmSecurity* security) {
    security->OptionOn->click();
    dialogs.answers = {Answer::Ok};
    security->CmdOk->click();
  });
  window.menus.MnuSecurity->trigger();
  EXPECT_EQ(state.settings.SecurityState, "Enabled");
  EXPECT_TRUE(window.menus.MnuDefinePassword->isEnabled());
  window.menus.MnuDefinePassword->trigger();
  EXPECT_TRUE(opened);

  state.settings.SecurityState = "Disabled";  // as an Open of another Windows directory's settings would
  EXPECT_FALSE(offeredWhenTheMenuOpens());
}

TEST_F(MainScreenSecurityTest, AProtectedStartAsksForThePasswordBeforeTheCountdown) {
  ProtectedStart();
  WhenOpen<VerifyPassword>(&window, [this](VerifyPassword* prompt) {
    opened.push_back("VerifyPassword");
    QTest::keyClicks(prompt->Text1, "Seseme");
    dialogs.answers = {Answer::Retry};
    prompt->Command1->click();
    prompt->Text1->setText("Sesame");
    prompt->Command1->click();
    WhenOpen<SignOn>(&window, [this](SignOn* signOn) {
      opened.push_back("SignOn");
      signOn->Command1->click();
    });
  });
  Load();
  EXPECT_EQ(opened, (std::vector<std::string>{"VerifyPassword", "SignOn"}));
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(session.codes.empty());
  EXPECT_EQ(window.controls.List1->count(), 1);
}

// As the session's shell the fourth wrong entry asks the session to end;
// started by the user in a session, it ends only the program.
TEST_F(MainScreenSecurityTest, FourWrongEntriesEndTheSessionOrTheProgramStartedInIt) {
  const struct {
    bool sessionShell;
    const char* ending;
  } rows[] = {{true, "session ends 1, 1 entry, no window modal"},
              {false, "session ends 0, 1 entry, no window modal"}};
  for (const auto& row : rows) {
    ProtectedStart();
    state.StartedAsSessionShell = row.sessionShell;
    const auto fourWrongEntries = [this] {
      WhenOpen<VerifyPassword>(&window, [this](VerifyPassword* prompt) {
        dialogs.answers = {Answer::Retry, Answer::Retry, Answer::Retry, Answer::Ok};
        for (int entry = 0; entry < 4; ++entry) prompt->Command1->click();
        // The session ended the program meanwhile: the prompt's loop ends unpassed.
        if (!session.codes.empty()) prompt->done(QDialog::Rejected);
      });
      companions.Startup().OnLoad();
    };
    const auto report = [this] {
      return "session ends " + std::to_string(session.codes.size()) + ", " +
             std::to_string(window.controls.List1->count()) + " entry, " +
             (QApplication::activeModalWidget() ? "a window still modal" : "no window modal");
    };
    EXPECT_EXIT(RunToTheEnd(fourWrongEntries, report), ::testing::ExitedWithCode(0), Ended(row.ending));
  }
}

}  // namespace
}  // namespace kavelto
