/*
 * Drives the Open, Save As and Use as Default commands without a window on screen. The fixture
 * holds one ProgramState in a temporary Windows directory and a ScriptedDialogs that takes the
 * user's replies from fileNames and answers and records in shown and fileRequests what the program
 * asked. A test therefore queues the replies before it runs a command, then compares the recorded
 * boxes, the state and the files on disk. Loading and the window title are callbacks, for which
 * the fixture counts calls and keeps the last text.
 */
#include "app/startlist/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/startlist/startup_file.h"
#include "platform/profile/profile.h"
#include "tests/startlist/state_in_windows_dir.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto {
namespace {

using testing::NumberedEntry;
using testing::ScriptedDialogs;
using testing::StateInWindowsDir;

class FileCommandsTest : public ::testing::Test {
 protected:
  // A start-up file of the Windows directory holding one entry; its DOS path.
  std::string SavedFile(std::string_view name) {
    // A second ProgramState writes the file, so the state under test keeps its own list, current
    // file and changed flag. Entry 5 also differs from the entries 0 and 1 that the tests put in
    // their lists.
    ProgramState writer = StateInWindowsDir(name);
    writer.list.entries = {NumberedEntry(5)};
    SaveStartupFile(writer, dialogs);
    return writer.CurrentStartupFile;
  }
  std::string Dos(std::string_view name) { return WindowsDirectoryFile(state.WindowsDirectory, name); }

  void Open() {
    // The callback stands in for the loading and leaves the list alone, so after a successful open
    // the list is empty instead of holding the file's entry.
    OpenStartupFile(state, dialogs, [this] { ++loads; });
  }
  void SaveAs() {
    SaveStartupFileAs(state, dialogs, [this](std::string_view text) { title = text; });
  }

  testing::TempWindowsDir windir;
  ProgramState state = StateInWindowsDir();
  ScriptedDialogs dialogs;
  int loads = 0;
  std::string title;
};

TEST_F(FileCommandsTest, OpenMakesAnExistingStpCurrentAndLoadsIt) {
  const std::string other = SavedFile("list.stp");
  state.CurrentStartupFile = Dos("first.stp");
  state.list.entries = {NumberedEntry(0), NumberedEntry(1)};
  state.list.SelectRow(1);
  dialogs.fileNames = {other};
  Open();
  EXPECT_EQ(state.CurrentStartupFile, other);
  EXPECT_TRUE(state.list.entries.empty());
  EXPECT_EQ(state.list.selectedRow, -1);
  EXPECT_EQ(state.ConfigChanged, 0);
  EXPECT_EQ(loads, 1);
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs.fileRequests[0].filter, "Startup files (*.stp)|*.stp");
  EXPECT_EQ(dialogs.fileRequests[0].defaultExt, "stp");
  EXPECT_EQ(dialogs.fileRequests[0].title, "");
}

TEST_F(FileCommandsTest, OpenAppendsStpOnlyToANameWithoutAnyDot) {
  const std::string other = SavedFile("list.stp");
  // Cuts off the four characters of ".stp"; the file is found again because the command puts them
  // back.
  dialogs.fileNames = {other.substr(0, other.size() - 4)};
  Open();
  EXPECT_EQ(state.CurrentStartupFile, other);
  EXPECT_EQ(loads, 1);
}

TEST_F(FileCommandsTest, OpenRefusesWhatIsNoStpFile) {
  SavedFile("list.txt");
  std::filesystem::create_directory(windir.file("DATA.DIR"));
  SavedFile("DATA.DIR\\LIST");
  // A dot in a folder counts too: C:\DATA.DIR\LIST gets no .stp appended and is refused for its
  // ending, though this test saved no file there. "missing" has no dot, becomes missing.stp and
  // ends in the not-found message. That message follows the language, whereas the refusal is in
  // English for both.
  const struct {
    std::string chosen;
    Language language;
    std::string message;
  } rows[] = {
      {"C:\\DATA.DIR\\LIST", Language::USEnglish,
       "Invalid file : C:\\DATA.DIR\\LIST\r\nThis is not a STP file"},
      {Dos("DATA.DIR\\LIST"), Language::French,
       "Invalid file : " + Dos("DATA.DIR\\LIST") + "\r\nThis is not a STP file"},
      {Dos("list.txt"), Language::USEnglish,
       "Invalid file : " + Dos("list.txt") + "\r\nThis is not a STP file"},
      {Dos("missing.stp"), Language::USEnglish, "File specified does not exists"},
      {Dos("missing"), Language::French, "Fichier demandé introuvable"},
  };
  for (const auto& row : rows) {
    // Set afresh in each round, because a refused open must leave both the current file and the
    // one-row list as they were.
    state.CurrentStartupFile = Dos("first.stp");
    state.list.entries = {NumberedEntry(0)};
    state.language = row.language;
    dialogs.shown.clear();
    dialogs.fileNames = {row.chosen};
    dialogs.answers = {Answer::Ok};
    Open();
    ASSERT_EQ(dialogs.shown.size(), 1u) << row.chosen;
    EXPECT_EQ(dialogs.shown[0].text, row.message);
    EXPECT_EQ(dialogs.shown[0].style, MB_OK);
    EXPECT_EQ(dialogs.shown[0].title, kApplicationTitle);
    EXPECT_EQ(state.CurrentStartupFile, Dos("first.stp"));
    EXPECT_EQ(state.list.Count(), 1);
  }
  EXPECT_EQ(loads, 0);
}

TEST_F(FileCommandsTest, OpenOffersToSaveFirstAndCancelDoesNothing) {
  state.list.entries = {NumberedEntry(0)};
  state.ConfigChanged = 1;
  // No declines the saving, and the file dialog that follows is cancelled with nullopt. The list
  // and its changed flag must survive, since declining to save does not yet give the changes up; a
  // completed open does that.
  dialogs.answers = {Answer::No};
  dialogs.fileNames = {std::nullopt};
  Open();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "Save Changes made");
  EXPECT_EQ(state.ConfigChanged, 1);
  EXPECT_EQ(state.list.Count(), 1);
  EXPECT_EQ(loads, 0);
}

TEST_F(FileCommandsTest, SaveAsOntoANewNameAsksNothing) {
  state.list.entries = {NumberedEntry(0)};
  state.ConfigChanged = 1;
  // The name holds no dot, so Save As appends .stp just as Open does.
  dialogs.fileNames = {Dos("New")};
  SaveAs();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(state.CurrentStartupFile, Dos("New.stp"));
  EXPECT_TRUE(std::filesystem::exists(windir.file("New.stp")));
  EXPECT_EQ(state.ConfigChanged, 0);
  EXPECT_EQ(title, "Trellon - " + Dos("New.stp"));
}

TEST_F(FileCommandsTest, SaveAsOntoAnExistingFileAsksToReplaceIt) {
  const std::string existing = SavedFile("old.stp");
  // These bytes hold entry 5 and the save writes entry 0, so equal bytes at the end would mean
  // that nothing was written. The No row runs first, while title is still empty, which lets the
  // check in the loop show that a refusal leaves the window title alone.
  const auto before = testing::ReadFileBytes(windir.file("old.stp"));
  state.list.entries = {NumberedEntry(0)};
  const struct {
    Language language;
    Answer answer;
    std::string question;
    std::string questionTitle;
    std::string windowTitle;  // empty: unchanged
  } rows[] = {
      {Language::USEnglish, Answer::No, "Replace existing file '" + existing + "' ?", "File already exists",
       ""},
      {Language::French, Answer::Yes, "Remplacer fichier existant '" + existing + "' ?",
       "Fichier déjà existant", "Lanceur d'applications - " + existing},
  };
  for (const auto& row : rows) {
    state.language = row.language;
    dialogs.shown.clear();
    dialogs.fileNames = {existing};
    dialogs.answers = {row.answer};
    SaveAs();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, row.question);
    EXPECT_EQ(dialogs.shown[0].title, row.questionTitle);
    EXPECT_EQ(dialogs.shown[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(title, row.windowTitle);
  }
  EXPECT_EQ(state.CurrentStartupFile, existing);
  EXPECT_NE(testing::ReadFileBytes(windir.file("old.stp")), before);
}

TEST_F(FileCommandsTest, SaveAsRefusesOtherExtensionsAndCancelDoesNothing) {
  // With a dot in the folder but none in the file name, nothing is appended and the message shows
  // the name, LIST, in place of an extension. An extension is shown in capitals, accented letters
  // included: .été becomes .ÉTÉ.
  const struct {
    std::optional<std::string> chosen;
    std::string message;  // empty: none
  } rows[] = {
      {"C:\\DATA.DIR\\LIST", "Invalid file extension : LIST\nPlease use STP extension"},
      {"C:\\TEMP\\list.txt", "Invalid file extension : .TXT\nPlease use STP extension"},
      {"C:\\TEMP\\liste.été", "Invalid file extension : .ÉTÉ\nPlease use STP extension"},
      {std::nullopt, ""},
  };
  for (const auto& row : rows) {
    dialogs.shown.clear();
    dialogs.fileNames = {row.chosen};
    // A cancelled file dialog brings up no box, so no answer is queued for that row.
    if (!row.message.empty()) dialogs.answers = {Answer::Ok};
    SaveAs();
    ASSERT_EQ(dialogs.shown.size(), row.message.empty() ? 0u : 1u);
    if (!row.message.empty()) {
      EXPECT_EQ(dialogs.shown[0].text, row.message);
      EXPECT_EQ(dialogs.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(state.CurrentStartupFile, Dos("list.stp"));
    EXPECT_EQ(title, "");
  }
}

TEST_F(FileCommandsTest, UseAsDefaultRecordsTheCurrentFileWhenTheUserAgrees) {
  // Reads win.ini itself, with "(missing)" for an absent key, so the test sees what was stored and
  // not what the state holds.
  const auto defaultFile = [] {
    return platform::GetPrivateProfileString("Trellon", "Default File", "(missing)", 255, "win.ini");
  };
  // No has to come before Yes: both rounds share one win.ini, and once Yes has written the key a
  // later No would not find it missing.
  const struct {
    Language language;
    Answer answer;
    std::string question;
    std::string title;
  } rows[] = {
      {Language::USEnglish, Answer::No,
       "Use the file '" + state.CurrentStartupFile + "'\ras your default file ?", "Setup Default File"},
      {Language::French, Answer::Yes,
       "Utiliser le fichier '" + state.CurrentStartupFile + "'\rcomme fichier par défaut ?",
       "Etablir fichier par défaut"},
  };
  for (const auto& row : rows) {
    state.language = row.language;
    dialogs.shown.clear();
    dialogs.answers = {row.answer};
    UseAsDefault(state, dialogs);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, row.question);
    EXPECT_EQ(dialogs.shown[0].title, row.title);
    EXPECT_EQ(dialogs.shown[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(defaultFile(), row.answer == Answer::Yes ? state.CurrentStartupFile : "(missing)");
  }
  EXPECT_FALSE(std::filesystem::exists(windir.file("list.stp")));  // the list is not saved
}

}  // namespace
}  // namespace kavelto
