/*
 * Runs the check made before the program leaves its list, with scripted answers in place of a
 * user. A changed list is saved at once when auto-save is on, and otherwise only after a Yes; an
 * unchanged one asks and writes nothing. The tests tell the outcomes apart by the dialogs shown,
 * the list file on disk and ConfigChanged.
 */
#include "app/startlist/save_before_leaving.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/startlist/state_in_windows_dir.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto {
namespace {

using testing::ScriptedDialogs;

TEST(SaveBeforeLeaving, SavesChangesWhenTheUserAgreesOrAutoSaveIsOn) {
  const struct {
    int configChanged;
    int autoSave;
    std::optional<Answer> answer;  // nullopt: no question
    bool saved;
  } rows[] = {
      {0, 0, std::nullopt, false}, {0, 1, std::nullopt, false},
      {1, 1, std::nullopt, true},  {1, 0, Answer::Yes, true},
      {1, 0, Answer::No, false},   {1, 2, Answer::No, false},  // only 1 switches auto-save on
  };
  for (const auto& row : rows) {
    // A new folder for each row, so a list.stp found later can only come from this row's save.
    testing::TempWindowsDir windir;
    ProgramState state = testing::StateInWindowsDir();
    state.list.entries = {testing::NumberedEntry(0)};
    state.ConfigChanged = row.configChanged;
    state.settings.AutoSaveOnExit = row.autoSave;
    ScriptedDialogs dialogs;
    if (row.answer) dialogs.answers = {*row.answer};
    // No also returns true: the result says that leaving may go on, not that something was saved.
    EXPECT_TRUE(SaveBeforeLeaving(state, dialogs));

    const auto where = ::testing::Message() << row.configChanged << "/" << row.autoSave;
    EXPECT_EQ(dialogs.shown.size(), row.answer ? 1u : 0u) << where;
    EXPECT_EQ(std::filesystem::exists(windir.file("list.stp")), row.saved) << where;
    // After No the flag stays at 1, since the changes are still unsaved.
    EXPECT_EQ(state.ConfigChanged, row.saved ? 0 : row.configChanged) << where;
  }
}

TEST(SaveBeforeLeaving, AsksInTheCurrentLanguage) {
  const struct {
    Language language;
    const char* text;
    const char* title;
  } rows[] = {
      {Language::USEnglish,
       "Your startup list has changed and has not been saved\r"
       "Do you want save this current configuration before leaving",
       "Save Changes made"},
      {Language::French,
       "Votre liste de lancement et/ou ses paramètres ont été modifiés\r"
       "Voulez-vous sauvegarder cette configuration avant de quitter",
       "Sauvegarder les changements"},
  };
  for (const auto& row : rows) {
    ProgramState state;
    state.language = row.language;
    state.ConfigChanged = 1;
    ScriptedDialogs dialogs;
    // No keeps this test from writing, as it sets up no temporary folder.
    dialogs.answers = {Answer::No};
    EXPECT_TRUE(SaveBeforeLeaving(state, dialogs));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, row.text);
    EXPECT_EQ(dialogs.shown[0].title, row.title);
    EXPECT_EQ(dialogs.shown[0].style, MB_YESNO | MB_ICONQUESTION);
  }
}

}  // namespace
}  // namespace kavelto
