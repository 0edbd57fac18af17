// A write of SYSTEM.INI or WIN.INI that fails while protection is switched or
// a password defined: the user is told which file, nothing claims success,
// the files and the state in memory stay as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/security/password_definition.h"
#include "app/security/password_record.h"
#include "app/security/password_store.h"
#include "app/security/security_choice.h"
#include "app/startlist/profile_keys.h"
#include "tests/security/security_fixture.h"
#include "tests/support/unprivileged_run.h"

namespace kavelto {
namespace {

using std::filesystem::perms;
using testing::kOwnPath;
using testing::RunAsUnprivileged;
using testing::SecurityFixture;

// Makes a profile file or its whole folder read-only, runs one of three writers and checks that a
// single message names the failing file while files and memory keep their earlier values. Check
// drives each row: Prepare builds a consistent start, a snapshot is taken, the permissions are
// narrowed, Write runs the operation, and the permissions are restored before anything is
// compared.
enum class Writer { DefinePassword, ProtectionOn, ProtectionOff };

struct Row {
  const char* name;
  Writer writer;
  const char* readOnly;  // the file made read-only; null: the whole folder
  const char* failing;   // the file the message names
};

class ProtectionWriteFailureTest : public SecurityFixture {
 protected:
  // The sound state the writer starts from: protected for a password or to
  // switch off, unprotected to switch on. The password is "old".
  void Prepare(Writer writer) {
    // Only switching on starts unprotected; a definition starts protected, so the shell has been
    // taken over already.
    const bool protectedNow = writer != Writer::ProtectionOn;
    WriteSystemIni(protectedNow ? "shell=" + std::string(kOwnPath) + "\r\nsystemshell=progman.exe\r\n"
                                : std::string("shell=progman.exe\r\nsystemshell=\r\n"));
    // "dlo" is "old" in the reversed older form, which LoadPassword below turns into a record in
    // memory.
    WriteWinIni(std::string("Security=") + (protectedNow ? "Enabled" : "Disabled") + "\r\nSecurity2=dlo\r\n");
    state.settings.SecurityState = protectedNow ? "Enabled" : "Disabled";
    LoadPassword(state);
  }

  void Write(Writer writer) {
    switch (writer) {
      case Writer::DefinePassword:
        // KeepOpen reports the failed save to the caller; the two choices below return nothing, so
        // their failure shows only in the message and the state.
        EXPECT_EQ(DefineNewPassword(state, dialogs, takeover, "new", "new"), DefinitionOutcome::KeepOpen);
        return;
      case Writer::ProtectionOn:
        return ApplySecurityChoice(state, takeover, Protection::On);
      case Writer::ProtectionOff:
        return ApplySecurityChoice(state, takeover, Protection::Off);
    }
  }

  void Check(const Row& row) {
    Prepare(row.writer);
    const std::string before = ProfileFiles();
    const std::string securityState = state.settings.SecurityState;
    const auto protectedPath = row.readOnly ? windir.file(row.readOnly) : windir.host();
    const perms writable = std::filesystem::status(protectedPath).permissions();
    // The folder keeps its execute bit so that files in it can still be reached, while creating,
    // renaming or deleting entries is refused.
    std::filesystem::permissions(protectedPath,
                                 row.readOnly ? perms::owner_read : perms::owner_read | perms::owner_exec);
    dialogs.shown.clear();
    dialogs.answers = {Answer::Ok};
    Write(row.writer);
    // Restored before the first assertion, since a failing ASSERT leaves Check at once and the
    // next row must be able to write its files.
    std::filesystem::permissions(protectedPath, writable);

    ASSERT_EQ(dialogs.shown.size(), 1u) << row.name << ": no success claimed, one failure told";
    EXPECT_EQ(dialogs.shown[0].text, "Unexpected error 13\rPermission denied\r" +
                                         WindowsDirectoryFile(state.WindowsDirectory, row.failing))
        << row.name;
    EXPECT_EQ(dialogs.shown[0].style, MB_OK) << row.name;
    EXPECT_EQ(ProfileFiles(), before) << row.name;
    EXPECT_EQ(state.settings.SecurityState, securityState) << row.name;
    EXPECT_TRUE(PasswordMatches(state.settings.CurrentPassword, "old")) << row.name;
  }
};

// Switching on or off writes system.ini before win.ini. When win.ini is the one that fails,
// system.ini has already changed and must be put back for the snapshot to match.
TEST_F(ProtectionWriteFailureTest, AReadOnlyFileIsToldAndChangesNothing) {
  const Row rows[] = {
      {"password, win.ini", Writer::DefinePassword, "win.ini", "win.ini"},
      {"on, win.ini (system.ini is put back)", Writer::ProtectionOn, "win.ini", "win.ini"},
      {"on, system.ini", Writer::ProtectionOn, "system.ini", "system.ini"},
      {"off, win.ini (system.ini is put back)", Writer::ProtectionOff, "win.ini", "win.ini"},
      {"off, system.ini", Writer::ProtectionOff, "system.ini", "system.ini"},
  };
  for (const Row& row : rows) Check(row);
}

TEST_F(ProtectionWriteFailureTest, AReadOnlyFolderIsToldAtTheFirstFileAndChangesNothing) {
  // Root is not bound by permission bits, so the folder rows need an ordinary user to fail.
  RunAsUnprivileged(windir.host(), [&] {
    // With nothing writable, the file named is the first one each writer tries: win.ini for a
    // password, system.ini for either choice.
    const Row rows[] = {
        {"password", Writer::DefinePassword, nullptr, "win.ini"},
        {"on", Writer::ProtectionOn, nullptr, "system.ini"},
        {"off", Writer::ProtectionOff, nullptr, "system.ini"},
    };
    for (const Row& row : rows) Check(row);
  });
}

}  // namespace
}  // namespace kavelto
