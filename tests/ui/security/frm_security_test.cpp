// The security dialog: its controls in both languages, the On/Off choice and
// what Ok, Close and Escape do to SYSTEM.INI.

#include "app/ui/security/frm_security.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/ui/security/define_password.h"
#include "tests/ui/security/security_window_fixture.h"

namespace kavelto {
namespace {

using testing::kOwnPath;

// Adds nothing to the base fixture. No SYSTEM.INI is written here, so each test that compares the
// files or presses Ok writes its own first. The tests count on SecurityState starting as
// "Disabled" unless they set it themselves.
class FrmSecurityTest : public testing::SecurityWindowTest {};

TEST_F(FrmSecurityTest, CaptionsInBothLanguages) {
  const struct {
    Language language;
    const char* title;
    const char* on;
    const char* off;
    const char* define;
    const char* close;
  } rows[] = {{Language::USEnglish, "Security", "O&n", "O&ff", "&Define ...", "&Close"},
              {Language::French, "Sécurité", "&Marche", "&Arrêt", "&Définir ...", "&Fermer"}};
  for (const auto& row : rows) {
    state.language = row.language;
    FrmSecurity window(state, dialogs, takeover);
    EXPECT_EQ(window.windowTitle(), row.title);
    EXPECT_EQ(window.OptSecurity->title(), row.title);
    // The ampersand marks the access key and is part of text(), so these comparisons also fix
    // which letter works with Alt in each language.
    EXPECT_EQ(window.OptionOn->text(), row.on);
    EXPECT_EQ(window.OptionOff->text(), row.off);
    EXPECT_EQ(window.CmdDefine->text(), row.define);
    EXPECT_EQ(window.CmdOk->text(), "&Ok");
    EXPECT_EQ(window.Command3->text(), row.close);
    EXPECT_FALSE(window.Picture1->pixmap().isNull());
    // Qt makes radio buttons exclusive among those with the same parent, so the group box has to
    // be the parent and not just lie behind them.
    EXPECT_EQ(window.OptionOn->parent(), window.OptSecurity);
    ExpectSecurityFrame(window);
  }
}

TEST_F(FrmSecurityTest, TheChoiceFollowsTheStateAndDefineOnlyWithOn) {
  for (const char* securityState : {"Enabled", "Disabled"}) {
    // Set before the window is built, since the first three checks look at what the constructor
    // made of it.
    state.settings.SecurityState = securityState;
    FrmSecurity window(state, dialogs, takeover);
    const bool enabled = std::string_view(securityState) == "Enabled";
    EXPECT_EQ(window.OptionOn->isChecked(), enabled);
    EXPECT_EQ(window.OptionOff->isChecked(), !enabled);
    EXPECT_EQ(window.CmdDefine->isEnabled(), enabled);
    // In the "Enabled" pass On is already checked, so this click must leave things as they are; in
    // the "Disabled" pass it has to turn the Define button on.
    window.OptionOn->click();
    EXPECT_FALSE(window.OptionOff->isChecked());
    EXPECT_TRUE(window.CmdDefine->isEnabled());
    window.OptionOff->click();
    EXPECT_FALSE(window.OptionOn->isChecked());
    EXPECT_FALSE(window.CmdDefine->isEnabled());
  }
}

TEST_F(FrmSecurityTest, CloseAndEscapeChangeNothing) {
  WriteSystemIni("shell=progman.exe\r\n");
  const std::string before = ProfileFiles();
  for (const bool escape : {false, true}) {
    FrmSecurity window(state, dialogs, takeover);
    ShowActive(window);
    // Moves the choice away from the stored "Disabled", so there is something to discard.
    window.OptionOn->click();
    if (escape)
      QTest::keyClick(&window, Qt::Key_Escape);
    else
      window.Command3->click();
    EXPECT_FALSE(window.isVisible());
    // The click on On lives only in the window; neither way out may copy it to the shared state.
    EXPECT_EQ(state.settings.SecurityState, "Disabled");
  }
  EXPECT_EQ(ProfileFiles(), before);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FrmSecurityTest, OkWithOnTakesTheShellOverAndOkWithOffGivesItBack) {
  WriteSystemIni("shell=C:\\WINDOWS\\PROGMAN.EXE\r\n");
  // One answer for each of the two Ok presses, matching the two messages counted at the end.
  dialogs.answers = {Answer::Ok, Answer::Ok};
  {
    // The braces destroy this window before the next one is built, so the second starts from the
    // state that the first Ok left behind.
    FrmSecurity window(state, dialogs, takeover);
    ShowActive(window);
    window.OptionOn->click();
    window.CmdOk->click();
    EXPECT_FALSE(window.isVisible());
  }
  EXPECT_EQ(Boot("shell"), kOwnPath);
  EXPECT_EQ(Setting("Security"), "Enabled");
  {
    FrmSecurity window(state, dialogs, takeover);
    window.OptionOff->click();
    window.CmdOk->click();
  }
  // The line comes back exactly as first written, with its path and capitals, so the takeover must
  // have kept the old value and not a default.
  EXPECT_EQ(Boot("shell"), "C:\\WINDOWS\\PROGMAN.EXE");
  EXPECT_EQ(Setting("Security"), "Disabled");
  EXPECT_EQ(dialogs.shown.size(), 2u);
}

// Off, On, Define ... with a new password, Ok: the definition takes the shell
// over and switches protection on, so the next start asks for the password;
// Ok finds it whole and writes nothing more.
TEST_F(FrmSecurityTest, OffOnDefineOk) {
  WriteSystemIni("shell=progman.exe\r\n");
  dialogs.answers = {Answer::Ok};
  FrmSecurity window(state, dialogs, takeover);
  ShowActive(window);
  window.OptionOn->click();
  QTimer::singleShot(0, [] {
    auto* definition = qobject_cast<DefinePassword*>(QApplication::activeModalWidget());
    ASSERT_NE(definition, nullptr);
    EXPECT_FALSE(definition->OldPassword->isEnabled());
    QTest::keyClicks(definition->Password1, "pw");
    QTest::keyClicks(definition->Password2, "pw");
    definition->Command1->click();
  });
  window.CmdDefine->click();
  EXPECT_EQ(Boot("shell"), kOwnPath);
  EXPECT_EQ(Setting("Security"), "Enabled");
  EXPECT_EQ(state.settings.SecurityState, "Enabled");
  EXPECT_TRUE(PasswordMatches(Setting("Security2"), "pw"));
  const std::string afterDefinition = ProfileFiles();
  window.CmdOk->click();
  EXPECT_EQ(ProfileFiles(), afterDefinition);
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace kavelto
