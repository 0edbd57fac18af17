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

// Enabling and disabling are both expected to show this same notice.
constexpr std::string_view kChangedUS =
    "Your system parameters have been changed due to password protection.\n"
    "This will take effect next time Windows will be started";

class ShellTakeoverTest : public SecurityFixture {};

TEST_F(ShellTakeoverTest, EnableKeepsThePreviousShellAsReadAndNamesTheProgram) {
  // An upper-case path and a command line with an argument stand beside the plain name, because
  // the kept shell must come back letter for letter: no case folding, no cutting at the space.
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
    // systemshell must hold what shell held before, so the old value has to be read before the
    // program's own path replaces it.
    EXPECT_EQ(Boot("systemshell"), row.shell);
    EXPECT_EQ(Boot("shell"), kOwnPath);
    EXPECT_EQ(Setting("Security"), "Enabled");
    EXPECT_EQ(Setting("Security2"), "$argon2id$record");
    ASSERT_EQ(dialogs.shown.size(), 1u) << row.shell;
    EXPECT_EQ(dialogs.shown[0].text, kChangedUS);
    EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(dialogs.shown[0].title, "Kavelto");
    // The fixture's objects serve all three rows; a box left here would make the count 2 in the
    // next row.
    dialogs.shown.clear();
  }
}

// Going on in this case would copy the program's own path over systemshell, and progman.exe, the
// shell to give back later, would be lost. The spelling must not matter, so one path is tried in
// three mixtures of case.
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
  // The first pass has a SYSTEM.INI with systemshell but no shell, the second has no SYSTEM.INI at
  // all. Both must end in the same single box and leave the files as they were.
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
  // A kept shell that is present but empty falls back to progman.exe; a missing key is an error
  // instead, as the test without a kept shell shows.
  for (const auto& row : rows) {
    // The current shell is neither the program nor the kept one, so this also shows that disabling
    // overwrites whatever shell is set.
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

// The quotes around the function name are the one difference from the message that enabling shows
// for a missing shell.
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
  // Comparing bytes pins down what single values do not show: the line ends, the order of the
  // keys, and a systemshell key that stays in the file with no value.
  EXPECT_EQ(Bytes("system.ini"), "[boot]\r\nshell=C:\\WINDOWS\\PROGMAN.EXE\r\nsystemshell=\r\n");
  EXPECT_EQ(Setting("Security"), "Disabled");
  ASSERT_EQ(dialogs.shown.size(), 2u);
  for (const auto& shown : dialogs.shown)
    EXPECT_EQ(shown.text,
              "Les paramètres de votre système ont été modifiés.\n"
              "Les modifications prendront effet au prochain démarrage de Windows");
}

TEST_F(ShellTakeoverTest, OkWithoutChangeTouchesNoFileInEitherWholeState) {
  const struct {
    const char* securityState;
    std::string boot;
    Protection chosen;
  } rows[] = {
      {"Enabled", "shell=" + std::string(kOwnPath) + "\r\nsystemshell=progman.exe\r\n", Protection::On},
      {"Disabled", "shell=progman.exe\r\nsystemshell=\r\n", Protection::Off},
  };
  for (const auto& row : rows) {
    WriteSystemIni(row.boot);
    WriteWinIni(std::string("Security=") + row.securityState + "\r\n");
    const std::string before = ProfileFiles();
    state.settings.SecurityState = row.securityState;
    ApplySecurityChoice(state, takeover, row.chosen);
    EXPECT_EQ(ProfileFiles(), before) << row.securityState;
    EXPECT_EQ(state.settings.SecurityState, row.securityState);
    EXPECT_TRUE(dialogs.shown.empty()) << row.securityState;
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

// The program is the shell while "Security" says "Disabled" (as an older version
// left it when a password was defined before protection was switched on): the
// next session would start the program alone, without a prompt. Either choice
// makes the pair whole again; the kept shell is never the program itself.
TEST_F(ShellTakeoverTest, EitherChoiceRepairsTheShellTakenWithoutProtection) {
  const struct {
    Protection chosen;
    const char* shell;
    const char* systemShell;
    const char* security;
  } rows[] = {
      {Protection::Off, "C:\\WINDOWS\\PROGMAN.EXE", "", "Disabled"},
      {Protection::On, kOwnPath.data(), "C:\\WINDOWS\\PROGMAN.EXE", "Enabled"},
  };
  for (const auto& row : rows) {
    WriteSystemIni("shell=" + std::string(kOwnPath) + "\r\nsystemshell=C:\\WINDOWS\\PROGMAN.EXE\r\n");
    WriteWinIni("Security=Disabled\r\n");
    state.settings.SecurityState = "Disabled";
    dialogs.answers = {Answer::Ok};
    ApplySecurityChoice(state, takeover, row.chosen);
    EXPECT_EQ(Boot("shell"), row.shell) << row.security;
    EXPECT_EQ(Boot("systemshell"), row.systemShell) << row.security;
    EXPECT_EQ(Setting("Security"), row.security);
    EXPECT_EQ(state.settings.SecurityState, row.security);
    ASSERT_EQ(dialogs.shown.size(), 1u) << row.security;
    EXPECT_EQ(dialogs.shown[0].text, kChangedUS);
    dialogs.shown.clear();
  }
}

// A program in a folder with a blank is written in quotes, which the session's
// start needs; a path an older version wrote without them counts as the
// program and is written again in the form that starts.
TEST_F(ShellTakeoverTest, APathWithABlankIsWrittenQuotedAndAnUnquotedOneIsTheProgramToo) {
  constexpr std::string_view kQuoted = "\"c:\\tmp\\audit c\\kavelto.exe\"";
  ShellTakeover quoted{state, dialogs, std::string(kQuoted)};
  const struct {
    std::string_view shell;
    std::string_view written;  // what "shell" holds afterwards
    std::string_view kept;     // and "systemshell"
  } rows[] = {
      {"c:\\windows\\progman.exe", kQuoted, "c:\\windows\\progman.exe"},
      {"c:\\tmp\\audit c\\kavelto.exe", kQuoted, "progman.exe"},
      {"\"C:\\TMP\\AUDIT C\\KAVELTO.EXE\"", "\"C:\\TMP\\AUDIT C\\KAVELTO.EXE\"", "progman.exe"},
  };
  for (const auto& row : rows) {
    // A quoted value is written inside one more pair of quotes, which reading takes off.
    const std::string shell =
        row.shell.starts_with('"') ? '"' + std::string(row.shell) + '"' : std::string(row.shell);
    WriteSystemIni("shell=" + shell + "\r\nsystemshell=progman.exe\r\n");
    WriteWinIni("Security=Disabled\r\n");
    state.settings.SecurityState = "Disabled";
    dialogs.answers = {Answer::Ok};
    ApplySecurityChoice(state, quoted, Protection::On);
    EXPECT_EQ(Boot("shell"), row.written) << row.shell;
    EXPECT_EQ(Boot("systemshell"), row.kept) << row.shell;
    EXPECT_EQ(Setting("Security"), "Enabled") << row.shell;
    EXPECT_TRUE(quoted.ShellIsProgram()) << row.shell;
  }
}

}  // namespace
}  // namespace kavelto
