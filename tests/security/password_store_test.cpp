// The password record and its storage under "Security2", on real profile files.

#include "app/security/password_store.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <vector>

#include "app/security/password_definition.h"
#include "app/security/password_record.h"
#include "app/security/security_choice.h"
#include "tests/security/security_fixture.h"

namespace kavelto {
namespace {

using testing::kOwnPath;
using testing::SecurityFixture;

// Checks the password record by itself, then its path between the "Security2" key and memory. The
// storage tests write the profile files, call LoadPassword to turn the stored form into a record
// in state.settings.CurrentPassword, then save, define or check a password and compare files,
// memory and the dialogs shown. Records are compared through PasswordMatches, since hashing one
// text twice gives different strings; plain equality is kept for places where one record must have
// been carried over unchanged.
class PasswordStoreTest : public SecurityFixture {
 protected:
  // Whether the text appears in any file of the Windows directory.
  bool InAnyFile(std::string_view text) const {
    // Searching the whole directory, not just the two profile files, also finds a copy left in a
    // temporary or backup file.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(windir.host()))
      if (entry.is_regular_file() && testing::ReadFileBytes(entry.path())->find(text) != std::string::npos)
        return true;
    return false;
  }
};

TEST(PasswordRecord, IsASaltedArgon2idStringAtTheInteractiveLimits) {
  const std::optional<std::string> first = WrittenFormOf("Secret 1");
  const std::optional<std::string> second = WrittenFormOf("Secret 1");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->starts_with("$argon2id$")) << *first;
  // Each call draws a fresh salt, so equal passwords cannot be recognised by comparing their
  // records.
  EXPECT_NE(*first, *second);
  // libsodium returns 0 only when the record was made with exactly these limits; 1 means other
  // parameters and -1 an invalid string.
  EXPECT_EQ(crypto_pwhash_str_needs_rehash(first->c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                           crypto_pwhash_MEMLIMIT_INTERACTIVE),
            0);
  EXPECT_TRUE(PasswordMatches(*first, "Secret 1"));
  EXPECT_TRUE(PasswordMatches(*second, "Secret 1"));
  // A change of case, a trailing space, a mere prefix and no text at all must each be refused.
  for (const char* wrong : {"secret 1", "SECRET 1", "Secret 1 ", "Secret", ""})
    EXPECT_FALSE(PasswordMatches(*first, wrong)) << wrong;
}

TEST(PasswordRecord, TheEmptyRecordMatchesOnlyTheEmptyText) {
  EXPECT_EQ(WrittenFormOf(""), std::string());
  EXPECT_TRUE(PasswordMatches("", ""));
  EXPECT_FALSE(PasswordMatches("", " "));
  EXPECT_FALSE(PasswordMatches("", "x"));
  // A record that is not libsodium's (a cut-off marker) matches nothing.
  EXPECT_FALSE(PasswordMatches("$argon2id$", ""));
}

// A record asks for its own passes and memory: one that asks for more than the
// moderate limits, or is not as libsodium writes it, matches nothing at once
// instead of holding the prompt (t=4294967295 would take days).
TEST(PasswordRecord, AnUnusableRecordMatchesNothing) {
  const std::string good = *WrittenFormOf("pw");
  // In "$argon2id$v=19$m=65536,t=2,p=1$salt$hash" the search finds "p=" and then the next "$", so
  // the tail keeps that "$" and can directly follow any parameter text.
  const std::string tail = good.substr(good.find("$", good.find("p=")));  // $salt$hash
  const std::string parameters[] = {
      "v=19$m=65536,t=4294967295,p=1",
      "v=19$m=65536,t=4,p=1",
      "v=19$m=4294967295,t=2,p=1",
      "v=19$m=524288,t=2,p=1",
      "v=19$m=65536,t=2,p=2",
      "v=19$m=65536,t=-2,p=1",
      "v=19$m=65536,t=2",
      "v=16$m=65536,t=2,p=1",
      "v=19$m=65536,t=+2,p=1",
  };
  for (const std::string& parameter : parameters) {
    // Salt and hash stay those of "pw" and only the parameters vary. For example, t=4 exceeds the
    // moderate 3 passes, and m=524288 (KiB, so 512 MiB) exceeds the moderate 256 MiB.
    const std::string record = "$argon2id$" + parameter + tail;
    // The empty text is tried too, so that an unusable record is not taken for an empty password.
    for (const char* typed : {"pw", ""}) EXPECT_FALSE(PasswordMatches(record, typed)) << record;
  }
  EXPECT_FALSE(PasswordMatches(good + std::string(200, 'A'), "pw")) << "longer than libsodium writes";
  // The untouched record still matches, which shows that the refusals above come from the
  // alterations.
  EXPECT_TRUE(PasswordMatches(good, "pw"));
}

// The older form is the password written backwards: "terceS" loads as a record for "Secret". A
// missing key, an empty value and the word "Erreur" all load as the empty password.
TEST_F(PasswordStoreTest, LoadReadsEachStoredForm) {
  const std::string record = *WrittenFormOf("hunter2");
  const struct {
    const char* line;  // empty: no Security2 key
    const char* matches;
    const char* doesNotMatch;
  } rows[] = {
      {"", "", "Erreur"},
      {"Security2=\r\n", "", "x"},
      {"Security2=Erreur\r\n", "", "Erreur"},
      {"Security2=terceS\r\n", "Secret", "terceS"},
  };
  for (const auto& row : rows) {
    WriteWinIni(row.line);
    // A stale value shows that loading replaces what was in memory even when the key is missing.
    state.settings.CurrentPassword = "left over";
    LoadPassword(state);
    const std::string& loaded = state.settings.CurrentPassword;
    // Whichever form is on disk, memory holds either nothing or a record, so later code needs no
    // case for reversed text.
    EXPECT_TRUE(loaded.empty() || loaded.starts_with("$argon2id$")) << row.line;
    EXPECT_TRUE(PasswordMatches(loaded, row.matches)) << row.line;
    EXPECT_FALSE(PasswordMatches(loaded, row.doesNotMatch)) << row.line;
  }
  WriteWinIni("Security2=" + record + "\r\n");
  LoadPassword(state);
  // A stored record must be taken over as it stands; hashing again would change the salt and fail
  // this equality.
  EXPECT_EQ(state.settings.CurrentPassword, record);
}

// The older form is converted in memory only: loading leaves "drowssaP" in the file, and replacing
// it is left to a save.
TEST_F(PasswordStoreTest, LoadingTwiceGivesTheSameAndWritesNothing) {
  WriteWinIni("Security2=drowssaP\r\n");
  const std::string before = ProfileFiles();
  LoadPassword(state);
  LoadPassword(state);
  EXPECT_TRUE(PasswordMatches(state.settings.CurrentPassword, "Password"));
  EXPECT_EQ(ProfileFiles(), before);
}

TEST_F(PasswordStoreTest, SaveStoresOnlyTheRecordAndTakesTheShellOver) {
  WriteSystemIni("shell=progman.exe\r\n");
  WriteWinIni("Security2=dlOym\r\n");
  LoadPassword(state);
  dialogs.answers = {Answer::Ok};
  ASSERT_TRUE(SavePassword(state, dialogs, takeover, "N3w pass"));
  const std::string stored = Setting("Security2");
  EXPECT_TRUE(stored.starts_with("$argon2id$")) << stored;
  // Equality holds only if one record is made and used for both the file and memory, as a second
  // hashing would differ.
  EXPECT_EQ(stored, state.settings.CurrentPassword);
  EXPECT_TRUE(PasswordMatches(stored, "N3w pass"));
  EXPECT_EQ(Boot("shell"), kOwnPath);
  EXPECT_EQ(Boot("systemshell"), "progman.exe");
  // The new password, its reversal, the old stored form and the old password it spells.
  for (const char* secret : {"N3w pass", "ssap w3N", "dlOym", "myOld"})
    EXPECT_FALSE(InAnyFile(secret)) << secret;
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(PasswordStoreTest, TheOlderFormIsReplacedByTheRecordAtTheNextSave) {
  // Protection is on already: the save writes "Security2" once and stops.
  WriteSystemIni(std::string("shell=") + std::string(kOwnPath) + "\r\nsystemshell=progman.exe\r\n");
  WriteWinIni("Security=Enabled\r\nSecurity2=dlOym\r\n");
  state.settings.SecurityState = "Enabled";
  LoadPassword(state);
  ASSERT_TRUE(SavePassword(state, dialogs, takeover, "myOld"));
  EXPECT_TRUE(Setting("Security2").starts_with("$argon2id$"));
  EXPECT_FALSE(InAnyFile("dlOym"));
  EXPECT_FALSE(InAnyFile("myOld"));
  // With the program already the shell there is no takeover to announce, so no answer is prepared,
  // unlike in the test above.
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PasswordStoreTest, TheEmptyPasswordIsStoredEmpty) {
  WriteSystemIni("shell=progman.exe\r\n");
  WriteWinIni("Security2=terces\r\n");
  LoadPassword(state);
  dialogs.answers = {Answer::Ok};
  EXPECT_EQ(DefineNewPassword(state, dialogs, takeover, "", ""), DefinitionOutcome::Saved);
  EXPECT_EQ(Setting("Security2"), "");
  EXPECT_EQ(state.settings.CurrentPassword, "");
  // Loading again checks the value read back from disk, not just the one the definition left in
  // memory.
  LoadPassword(state);
  EXPECT_TRUE(PasswordMatches(state.settings.CurrentPassword, ""));
}

TEST_F(PasswordStoreTest, DefinitionChecksTheCurrentPasswordAndTheConfirmation) {
  WriteWinIni("Security2=terces\r\n");
  LoadPassword(state);
  EXPECT_TRUE(CurrentPasswordGiven(state, dialogs, "secret"));
  EXPECT_TRUE(dialogs.shown.empty());
  state.language = Language::French;
  dialogs.answers = {Answer::Ok, Answer::Ok};
  EXPECT_FALSE(CurrentPasswordGiven(state, dialogs, "Secret"));
  const std::string before = ProfileFiles();
  // The two entries differ only in the case of one letter, so the confirmation is compared
  // exactly. DefineNewPassword receives no current password; CurrentPasswordGiven is the separate
  // step for that.
  EXPECT_EQ(DefineNewPassword(state, dialogs, takeover, "new one", "new One"), DefinitionOutcome::KeepOpen);
  EXPECT_EQ(ProfileFiles(), before);
  // An assertion, because the lines below index both messages.
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text,
            "Le mot de passe saisi ne corresponds pas au mot de passe en vigueur!\n"
            "Vous devez donner le mot de passe actuel avant de le modifier");
  EXPECT_EQ(dialogs.shown[1].text, "Le nouveau mot de passe n'est pas confirmé ! Veuillez ré-essayer");
  for (const auto& shown : dialogs.shown) EXPECT_EQ(shown.style, MB_OK | MB_ICONEXCLAMATION);
}

// Whatever the order of the password's definition and the security dialog's
// choice, the stored pair is whole: the program is the shell with "Security"
// "Enabled" (the next start asks for the password), or the previous shell is
// with "Disabled". A definition takes the shell over at once, so it switches
// protection on itself.
TEST_F(PasswordStoreTest, EveryOrderOfDefinitionAndChoiceLeavesAWholePair) {
  enum Step { Define, On, Off };
  const struct {
    const char* order;
    std::vector<Step> steps;
    bool protectedAfter;
  } rows[] = {
      {"Define, On", {Define, On}, true}, {"On, Define", {On, Define}, true},
      {"Define", {Define}, true},         {"Define, Off", {Define, Off}, false},
      {"On, Off", {On, Off}, false},      {"Define, On, Off, On", {Define, On, Off, On}, true},
  };
  for (const auto& row : rows) {
    // Files and memory are both reset for each row, as the fixture's state lasts through the loop.
    WriteSystemIni("shell=progman.exe\r\n");
    WriteWinIni("Security=Disabled\r\n");
    state.settings.SecurityState = "Disabled";
    state.settings.CurrentPassword.clear();
    dialogs.answers.assign(row.steps.size(), Answer::Ok);
    for (const Step step : row.steps) {
      if (step == Define)
        ASSERT_EQ(DefineNewPassword(state, dialogs, takeover, "pw", "pw"), DefinitionOutcome::Saved);
      else
        ApplySecurityChoice(state, takeover, step == On ? Protection::On : Protection::Off);
    }
    // Joining both values makes a half-changed pair fail, such as the program as shell with
    // "Disabled".
    const std::string pair = Boot("shell") + " " + Setting("Security");
    EXPECT_EQ(pair, row.protectedAfter ? std::string(kOwnPath) + " Enabled" : "progman.exe Disabled")
        << row.order;
    EXPECT_EQ(state.settings.SecurityState, Setting("Security"));
    // In "Define, On" the program is already the shell when On runs; the saved shell must remain
    // "progman.exe" and not become the program's own path. Off empties the key again.
    EXPECT_EQ(Boot("systemshell"), row.protectedAfter ? "progman.exe" : "");
  }
}

}  // namespace
}  // namespace kavelto
