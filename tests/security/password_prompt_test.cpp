// The password prompt's OK: four tries, Cancel, the session asked to end, and
// the saved shell started after a right password (for real, with the recorder);
// in a run the user started in a session, only the program ends and no shell
// starts.

#include "app/security/password_prompt.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "app/security/password_record.h"
#include "platform/dos/dos_paths.h"
#include "tests/security/security_fixture.h"
#include "tests/support/recorder_log.h"
#include "tests/support/recording_session.h"

namespace kavelto {
namespace {

using testing::SecurityFixture;

// Compared word for word in the test that leaves state.language alone; the French text is checked
// where the language is switched.
constexpr std::string_view kWrongUS = "Sorry, your keyword does not match this system's password";

using testing::RecordingSession;

// Starts each test as the session shell with the password "Open Sesame". Dialog answers are queued
// in advance, and what was shown or asked of the session is recorded, so a test calls OnOk and
// then looks at both records.
class PasswordPromptTest : public SecurityFixture {
 protected:
  PasswordPromptTest() {
    state.StartedAsSessionShell = true;
    // The settings hold the password's written form, not its plain text, so the entry given to
    // OnOk cannot simply be compared with this field.
    state.settings.CurrentPassword = *WrittenFormOf("Open Sesame");
    // The shell entry names the program itself and the saved shell is empty, so a right password
    // has nothing to start unless a test writes another file.
    WriteSystemIni("shell=c:\\usr\\bin\\kavelto.exe\r\nsystemshell=\r\n");
  }
  std::vector<int> Styles() const {
    std::vector<int> styles;
    for (const auto& shown : dialogs.shown) styles.push_back(shown.style);
    return styles;
  }

  RecordingSession session;
  // Takes session as an argument, so it has to stay declared after it.
  PasswordPrompt prompt{state, dialogs, session};
};

constexpr int kRetryCancel = MB_RETRYCANCEL | MB_ICONSTOP;

// The near misses show that letter case and a trailing blank count. Retry raises the count to 1, 2
// and 3; the fourth wrong entry finds it at 3, offers only OK and asks the session to end.
TEST_F(PasswordPromptTest, ThreeRetriesAreOfferedAndTheFourthWrongEntryEndsTheSession) {
  dialogs.answers = {Answer::Retry, Answer::Retry, Answer::Retry, Answer::Ok};
  for (const char* wrong : {"open sesame", "OPEN SESAME", "Open Sesame ", ""})
    EXPECT_EQ(prompt.OnOk(wrong), PromptOutcome::KeepOpen) << wrong;
  EXPECT_EQ(Styles(), (std::vector<int>{kRetryCancel, kRetryCancel, kRetryCancel, MB_OK | MB_ICONSTOP}));
  for (const auto& shown : dialogs.shown) {
    EXPECT_EQ(shown.text, kWrongUS);
    EXPECT_EQ(shown.title, "Kavelto");
  }
  EXPECT_EQ(session.codes, std::vector<std::uint32_t>{0});
  // The fourth entry is not counted. Staying at 3 is what makes any further wrong entry a last one
  // again, as the next step shows.
  EXPECT_EQ(prompt.WrongEntries(), 3);

  // The session refused: the prompt stays, and the next wrong entry ends it again.
  dialogs.answers = {Answer::Ok};
  EXPECT_EQ(prompt.OnOk("x"), PromptOutcome::KeepOpen);
  EXPECT_EQ(dialogs.shown.back().style, MB_OK | MB_ICONSTOP);
  EXPECT_EQ(session.codes, (std::vector<std::uint32_t>{0, 0}));
  EXPECT_EQ(prompt.WrongEntries(), 3);
}

// The first entry is answered with Retry and counts as 1. The second is cancelled: the session is
// asked to end, but the count stays at 1, so a refusing session costs the user no try.
TEST_F(PasswordPromptTest, CancelEndsTheSessionAndARefusalKeepsTheCount) {
  state.language = Language::French;
  dialogs.answers = {Answer::Retry, Answer::Cancel};
  EXPECT_EQ(prompt.OnOk("a"), PromptOutcome::KeepOpen);
  EXPECT_TRUE(session.codes.empty());
  EXPECT_EQ(prompt.OnOk("b"), PromptOutcome::KeepOpen);
  EXPECT_EQ(session.codes, std::vector<std::uint32_t>{0});
  EXPECT_EQ(prompt.WrongEntries(), 1);
  EXPECT_EQ(dialogs.shown.back().text, "Désolé, votre mot de passe n'est pas confirmé par le système");
  EXPECT_EQ(dialogs.shown.back().style, kRetryCancel);
}

TEST_F(PasswordPromptTest, ARightPasswordAfterRetriesPassesWithoutStartingAMissingShell) {
  dialogs.answers = {Answer::Retry};
  EXPECT_EQ(prompt.OnOk("Open"), PromptOutcome::KeepOpen);
  EXPECT_EQ(prompt.OnOk("Open Sesame"), PromptOutcome::Passed);
  // Now the systemshell line is absent, where before it was empty. Both mean no saved shell, and
  // neither may bring up a message.
  WriteSystemIni("shell=progman.exe\r\n");
  EXPECT_EQ(prompt.OnOk("Open Sesame"), PromptOutcome::Passed);
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(session.codes.empty());
}

TEST_F(PasswordPromptTest, TheEmptyPasswordPassesOnlyAnEmptyEntry) {
  state.settings.CurrentPassword.clear();
  dialogs.answers = {Answer::Retry};
  // A single blank is not trimmed to an empty entry, so it is wrong.
  EXPECT_EQ(prompt.OnOk(" "), PromptOutcome::KeepOpen);
  EXPECT_EQ(prompt.OnOk(""), PromptOutcome::Passed);
}

TEST_F(PasswordPromptTest, ARightPasswordStartsTheSavedShellWithoutThePassword) {
  testing::RecorderLog log;
  // Entries in system.ini are DOS paths, so the recorder's host path has to be converted first.
  const std::string recorder = platform::HostPathToDos(testing::RecorderPath().string());
  WriteSystemIni("shell=c:\\usr\\bin\\kavelto.exe\r\nsystemshell=" + recorder + " /desktop\r\n");
  EXPECT_EQ(prompt.OnOk("Open Sesame"), PromptOutcome::Passed);
  const auto starts = log.WaitForStarts(1);
  ASSERT_EQ(starts.size(), 1u);
  // The list must match exactly: an additional argument, such as the password, would fail here.
  EXPECT_EQ(starts[0].args, std::vector<std::string>{"/desktop"});
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PasswordPromptTest, ASavedShellThatCannotStartIsReportedAndTheStartUpGoesOn) {
  WriteSystemIni("systemshell=c:\\no such folder\\shell.exe\r\n");
  dialogs.answers = {Answer::Ok};
  EXPECT_EQ(prompt.OnOk("Open Sesame"), PromptOutcome::Passed);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONSTOP);
  // Only the beginning is fixed, as an error number follows; the path is looked for separately.
  EXPECT_TRUE(dialogs.shown[0].text.starts_with("The saved shell could not be started. Error "))
      << dialogs.shown[0].text;
  EXPECT_NE(dialogs.shown[0].text.find("c:\\no such folder\\shell.exe"), std::string::npos);
}

// Started in a session, the program has a desktop already, and giving up ends
// only the program: four wrong entries, or Cancel at any of them.
TEST_F(PasswordPromptTest, StartedInASessionGivingUpEndsTheProgramAndARightPasswordStartsNoShell) {
  state.StartedAsSessionShell = false;
  const struct {
    std::deque<Answer> answers;
    std::size_t entries;
  } rows[] = {
      {{Answer::Retry, Answer::Retry, Answer::Retry, Answer::Ok}, 4},
      {{Answer::Cancel}, 1},
      {{Answer::Retry, Answer::Cancel}, 2},
  };
  for (const auto& row : rows) {
    // A new prompt for each row, because the count of wrong entries lives in the prompt and would
    // carry over. The session is shared, so the check after the loop covers all rows.
    PasswordPrompt manual{state, dialogs, session};
    dialogs.answers = row.answers;
    // All entries but the last keep the prompt open: with Retry then Cancel, entry 1 does and
    // entry 2 ends the program.
    for (std::size_t entry = 1; entry < row.entries; ++entry)
      EXPECT_EQ(manual.OnOk("wrong"), PromptOutcome::KeepOpen) << entry;
    EXPECT_EQ(manual.OnOk("wrong"), PromptOutcome::EndProgram) << row.entries;
  }
  EXPECT_TRUE(session.codes.empty());

  // A saved shell that cannot start would say so: nothing is tried.
  dialogs.shown.clear();
  WriteSystemIni("systemshell=c:\\no such folder\\shell.exe\r\n");
  PasswordPrompt manual{state, dialogs, session};
  EXPECT_EQ(manual.OnOk("Open Sesame"), PromptOutcome::Passed);
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace kavelto
