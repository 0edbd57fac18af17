// Taking the shell over and giving it back, on real SYSTEM.INI and WIN.INI files.

#include "app/security/shell_takeover.h"

#include <gtest/gtest.h>

#include "app/security/security_choice.h"
#include "app/security/security_texts.h"
#include "tests/security/security_fixture.h"

namespace kavelto {
namespace {

using testing::kOwnPath;
using testing::SecurityFixture;

constexpr std::string_view kChangedUS =
    "Your system parameters have been changed due to password protection.\n"
    "This will take effect next time Windows will be started";

class ShellTakeoverTest : public SecurityFixture {};

TEST_F(ShellTakeoverTest, EnableKeepsThePreviousShellAsReadAndNamesTheProgram) {
  const struct {
    const char* shell;
  } rows[] = {{"progman.exe"}, {"C:\\WINDOWS\\PROGMAN.EXE"}, {"c:\\usr\\bin\\Kavelto-Old.exe /x"}};
  for (const auto& row : rows) {
    WriteSystemIni(std::string("shell=") + row.shell + "\r\n");
    WriteWinIni("Security2=\r\n");
    state.settings.SecurityState = "Enabled";
    state.settings.CurrentPassword = "$argon2id$record";
    dialogs.answers = {Answer::Ok};
    takeover.EnableShellTakeover();
    EXPECT_EQ(Boot("systemshell"), row.shell);
    EXPECT_EQ(Boot("shell"), kOwnPath);
    EXPECT_EQ(Setting("Security"), "Enabled");
    EXPECT_EQ(Setting("Security2"), "$argon2id$record");
    ASSERT_EQ(dialogs.shown.size(), 1u) << row.shell;
    EXPECT_EQ(dialogs.shown[0].text, kChangedUS);
    EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(dialogs.shown[0].title, "Kavelto");
    dialogs.shown.clear();
  }
}

TEST_F(ShellTakeoverTest, EnableStopsSilentlyWhenTheShellIsTheProgramInAnyCase) {
  for (const char* shell :
       {"c:\\usr\\bin\\kavelto.exe", "C:\\USR\\BIN\\KAVELTO.EXE", "C:\\Usr\\bin\\Kavelto.exe"}) {
    WriteSystemIni(std::string("shell=") + shell + "\r\nsystemshell=progman.exe\r\n");
    const std::string before = ProfileFiles();
    state.settings.SecurityState = "Enabled";
    takeover.EnableShellTakeover();
    EXPECT_EQ(ProfileFiles(), before) << shell;
    EXPECT_TRUE(dialogs.shown.empty()) << shell;
  }
}

TEST_F(ShellTakeoverTest, EnableWithoutShellKeyOrSystemIniWritesNothing) {
  for (const bool fileThere : {true, false}) {
    if (fileThere)
      WriteSystemIni("systemshell=progman.exe\r\n");
    else
      std::filesystem::remove(windir.file("system.ini"));
    const std::string before = ProfileFiles();
    dialogs.answers = {Answer::Ok};
    takeover.EnableShellTakeover();
    EXPECT_EQ(ProfileFiles(), before);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "GetPrivateProfileString returned an error\nwhile searching for the SHELL in SYSTEM.INI");
    EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
    dialogs.shown.clear();
  }
}

TEST_F(ShellTakeoverTest, DisableWritesTheKeptShellBackOrProgramManager) {
  const struct {
    const char* kept;
    const char* shell;
  } rows[] = {{"C:\\WINDOWS\\PROGMAN.EXE", "C:\\WINDOWS\\PROGMAN.EXE"}, {"", "progman.exe"}};
  for (const auto& row : rows) {
    WriteSystemIni(std::string("shell=c:\\anything\\else.exe\r\nsystemshell=") + row.kept + "\r\n");
    state.settings.SecurityState = "Disabled";
    dialogs.answers = {Answer::Ok};
    takeover.DisableShellTakeover();
    EXPECT_EQ(Boot("shell"), row.shell);
    EXPECT_EQ(Boot("systemshell"), "");
    EXPECT_EQ(Setting("Security"), "Disabled");
    EXPECT_EQ(Setting("Security2"), "(missing)");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kChangedUS);
    dialogs.shown.clear();
  }
}

TEST_F(ShellTakeoverTest, DisableWithoutKeptShellShowsTheQuotedErrorAndWritesNothing) {
  WriteSystemIni("shell=c:\\usr\\bin\\kavelto.exe\r\n");
  const std::string before = ProfileFiles();
  dialogs.answers = {Answer::Ok};
  takeover.DisableShellTakeover();
  EXPECT_EQ(ProfileFiles(), before);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text,
            "'GetPrivateProfileString' returned an error\nwhile searching for the SHELL in SYSTEM.INI");
  EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(ShellTakeoverTest, OnThenOffGivesTheUpperCaseShellBackAndKeepsAnEmptyKeptShell) {
  WriteSystemIni("shell=C:\\WINDOWS\\PROGMAN.EXE\r\n");
  state.language = Language::French;
  dialogs.answers = {Answer::Ok, Answer::Ok};
  ApplySecurityChoice(state, takeover, Protection::On);
  EXPECT_EQ(state.settings.SecurityState, "Enabled");
  EXPECT_EQ(Boot("shell"), kOwnPath);
  ApplySecurityChoice(state, takeover, Protection::Off);
  EXPECT_EQ(state.settings.SecurityState, "Disabled");
  EXPECT_EQ(Bytes("system.ini"), "[boot]\r\nshell=C:\\WINDOWS\\PROGMAN.EXE\r\nsystemshell=\r\n");
  EXPECT_EQ(Setting("Security"), "Disabled");
  ASSERT_EQ(dialogs.shown.size(), 2u);
  for (const auto& shown : dialogs.shown)
    EXPECT_EQ(shown.text,
              "Les paramètres de votre système ont été modifiés.\n"
              "Les modifications prendront effet au prochain démarrage de Windows");
}

TEST_F(ShellTakeoverTest, OkWithoutChangeTouchesNoFile) {
  WriteSystemIni("shell=progman.exe\r\nsystemshell=\r\n");
  const std::string before = ProfileFiles();
  for (const auto& [securityState, chosen] :
       {std::pair{"Enabled", Protection::On}, std::pair{"Disabled", Protection::Off}}) {
    state.settings.SecurityState = securityState;
    ApplySecurityChoice(state, takeover, chosen);
    EXPECT_EQ(ProfileFiles(), before);
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

// The state goes back too, so that the next save of the settings does not
// store "Enabled" for a shell that was not taken over.
TEST_F(ShellTakeoverTest, AChoiceThatStopsAtTheErrorKeepsTheStateItHad) {
  WriteSystemIni("systemshell=progman.exe\r\n");
  WriteWinIni("Security=Disabled\r\n");
  dialogs.answers = {Answer::Ok};
  ApplySecurityChoice(state, takeover, Protection::On);
  EXPECT_EQ(state.settings.SecurityState, "Disabled");
  EXPECT_EQ(Setting("Security"), "Disabled");
}

}  // namespace
}  // namespace kavelto
