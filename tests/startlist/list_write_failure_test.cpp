// A write of WIN.INI or of the list that fails under a file command: the user
// is told which file, the changes stay unsaved, and nothing that would throw
// them away follows.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/startlist/file_commands.h"
#include "app/startlist/save_before_leaving.h"
#include "app/startlist/startup_file.h"
#include "platform/profile/profile.h"
#include "tests/startlist/state_in_windows_dir.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/unprivileged_run.h"

namespace kavelto {
namespace {

using std::filesystem::perms;
using testing::RunAsUnprivileged;

enum class Command { SaveBeforeLeaving, SaveAs, UseAsDefault, Open };

// One case for Check: readOnly decides what refuses the write, failing which file the message has
// to end with. When the whole folder is locked the two differ, because the first file touched then
// depends on the command.
struct Row {
  const char* name;
  Command command;
  const char* readOnly;  // the file made read-only; null: the whole folder
  const char* failing;   // the file the message names
};

// Run carries out one command and Check wraps it: it prepares files and state, locks a path, runs,
// unlocks and compares. A command that went on after the failure would leave a trace in title,
// loads or dialogs.fileRequests.
class ListWriteFailureTest : public ::testing::Test {
 protected:
  void Run(Command command) {
    switch (command) {
      case Command::SaveBeforeLeaving:
        EXPECT_FALSE(SaveBeforeLeaving(state, dialogs));
        return;
      case Command::SaveAs:
        dialogs.fileNames = {Dos("other.stp")};
        return SaveStartupFileAs(state, dialogs, [this](std::string_view text) { title = text; });
      case Command::UseAsDefault:
        // UseAsDefault asks before it writes, so Yes goes in front of the Ok that Check queued for
        // the error message.
        dialogs.answers.push_front(Answer::Yes);
        return UseAsDefault(state, dialogs);
      case Command::Open:
        return OpenStartupFile(state, dialogs, [this] { ++loads; });
    }
  }

  // Changes that auto-save takes without a question, in a folder whose
  // win.ini and list were saved before.
  void Check(const Row& row) {
    testing::WriteFileBytes(windir.file("win.ini"), "[Trellon]\r\nDefault File=before.stp\r\n");
    testing::WriteFileBytes(windir.file("list.stp"), "[ProgramDescription]\r\nFile0=before\r\n");
    ReadStartupFile(state);  // the list as the program read it, not changed by another since
    state.list.entries = {testing::NumberedEntry(0)};
    state.settings.AutoSaveOnExit = 1;
    state.ConfigChanged = 1;
    const std::string list = state.CurrentStartupFile;
    // Kept as raw bytes, so that a partial or reordered write shows as well as a changed value.
    const auto winIni = testing::ReadFileBytes(windir.file("win.ini"));
    const auto protectedPath = row.readOnly ? windir.file(row.readOnly) : windir.host();
    const perms writable = std::filesystem::status(protectedPath).permissions();
    // Without write permission on the folder no file can be created, renamed or deleted in it;
    // read and execute stay, so its files can still be found and opened.
    std::filesystem::permissions(protectedPath,
                                 row.readOnly ? perms::owner_read : perms::owner_read | perms::owner_exec);
    dialogs.shown.clear();
    dialogs.fileRequests.clear();
    title.clear();
    loads = 0;
    dialogs.answers = {Answer::Ok};
    Run(row.command);
    // Restored before the first assertion, since a failing ASSERT returns from Check at once and
    // the next row must be able to write its files.
    std::filesystem::permissions(protectedPath, writable);

    ASSERT_FALSE(dialogs.shown.empty()) << row.name;
    // The error must be the last thing shown, as a command may ask a question first. 13 is EACCES.
    EXPECT_EQ(dialogs.shown.back().text, "Unexpected error 13\rPermission denied\r" + Dos(row.failing))
        << row.name;
    EXPECT_EQ(dialogs.shown.back().style, MB_OK) << row.name;
    EXPECT_EQ(testing::ReadFileBytes(windir.file("win.ini")), winIni) << row.name;
    EXPECT_EQ(state.ConfigChanged, 1) << row.name;
    EXPECT_EQ(state.CurrentStartupFile, list) << row.name;
    EXPECT_EQ(title, "") << row.name << ": Save as claims the new name";
    EXPECT_EQ(loads, 0) << row.name << ": Open threw the changes away";
    // Open has to stop at the failed save, before it asks for a file name.
    if (row.command == Command::Open) {
      EXPECT_TRUE(dialogs.fileRequests.empty()) << row.name;
    }
  }

  std::string Dos(std::string_view name) const { return WindowsDirectoryFile(state.WindowsDirectory, name); }

  testing::FreshPlatformState freshPlatform;
  testing::TempWindowsDir windir;
  // Members are built in declaration order, so the temporary folder exists before the state that
  // points into it.
  ProgramState state = testing::StateInWindowsDir();
  testing::ScriptedDialogs dialogs;
  std::string title;
  int loads = 0;
};

TEST_F(ListWriteFailureTest, AReadOnlyFileIsToldAndTheChangesStayUnsaved) {
  const Row rows[] = {
      {"save, list", Command::SaveBeforeLeaving, "list.stp", "list.stp"},
      {"save, win.ini", Command::SaveBeforeLeaving, "win.ini", "win.ini"},
      {"save as, win.ini", Command::SaveAs, "win.ini", "win.ini"},
      {"use as default, win.ini", Command::UseAsDefault, "win.ini", "win.ini"},
      {"open, win.ini", Command::Open, "win.ini", "win.ini"},
  };
  for (const Row& row : rows) Check(row);
}

TEST_F(ListWriteFailureTest, AReadOnlyFolderIsToldAtTheFirstFileAndTheChangesStayUnsaved) {
  // Root may write to a folder whatever its permissions, so these rows would not fail when run as
  // root.
  RunAsUnprivileged(windir.host(), [&] {
    const Row rows[] = {
        {"save", Command::SaveBeforeLeaving, nullptr, "list.stp"},
        {"save as", Command::SaveAs, nullptr, "other.stp"},
        {"use as default", Command::UseAsDefault, nullptr, "win.ini"},
        {"open", Command::Open, nullptr, "list.stp"},
    };
    for (const Row& row : rows) Check(row);
  });
}

}  // namespace
}  // namespace kavelto
