/*
 * Checks how settings travel between the [Trellon] section of WIN.INI and ProgramState.
 * ReadSettings turns the stored text into usable values, with a default or a limit for what it
 * cannot take, and SaveSettings writes the values in memory back in a single replacement of the
 * file. Each test makes its temporary Windows folder before the state. Values are mostly compared
 * through the profile functions, layout and quotes through the raw bytes.
 */
#include "app/startlist/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/profile/profile.h"
#include "tests/startlist/state_in_windows_dir.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto {
namespace {

using testing::StateInWindowsDir;
using testing::TempWindowsDir;

// The ASSERT leaves Store alone, not the test that called it, which runs on with the failure
// recorded.
void Store(std::string_view key, std::string_view value) {
  ASSERT_TRUE(platform::WritePrivateProfileString("Trellon", key, value, "win.ini"));
}

// The fallback text tells a key that is absent from one stored empty.
std::string Stored(std::string_view key) {
  return platform::GetPrivateProfileString("Trellon", key, "(missing)", 255, "win.ini");
}

// The settings read from a WIN.INI whose [Trellon] holds only the line key=value.
Settings ReadWith(std::string_view key, std::string_view value) {
  TempWindowsDir windir;
  // An empty key leaves win.ini unwritten, which is how the defaults are tested.
  if (!key.empty()) {
    testing::WriteFileBytes(windir.file("win.ini"),
                            "[Trellon]\r\n" + std::string(key) + "=" + std::string(value) + "\r\n");
  }
  ProgramState state = StateInWindowsDir();
  ReadSettings(state, {});
  return state.settings;
}

TEST(ReadSettings, WithoutTrellonSectionGivesTheDefaults) {
  const Settings settings = ReadWith("", "");
  EXPECT_EQ(settings.ConfirmDelete, 1);
  EXPECT_EQ(settings.ConfirmExit, 1);
  EXPECT_EQ(settings.ConfirmMove, 1);
  EXPECT_EQ(settings.AutoSaveOnExit, 0);
  EXPECT_EQ(settings.RestoreProgramManager, 0);
  EXPECT_EQ(settings.AutoTimeOut, 5);
  EXPECT_EQ(settings.SkipRunningPrograms, 0);
  EXPECT_EQ(LanguageOfSetting(settings.LanguageText), Language::USEnglish);
  EXPECT_EQ(settings.SecurityState, "Disabled");
}

// Text without a leading number gives 0 even where the default is 1, as "yes" does for
// ConfirmExit, but "Erreur" gives the default. Trailing text is dropped, so "1 (on)" is 1, and a
// number too large stops at 32767. AutoTimeOut keeps 10 and 30 and turns 15, 0 and "ten" into 5.
TEST(ReadSettings, NumbersAreTheLeadingDecimalNumberOfTheValue) {
  const struct {
    const char* key;
    const char* value;
    int Settings::*field;
    int expected;
  } rows[] = {
      {"ConfirmDelete", "2", &Settings::ConfirmDelete, 2},
      {"ConfirmDelete", "Erreur", &Settings::ConfirmDelete, 1},
      {"ConfirmDelete", "0", &Settings::ConfirmDelete, 0},
      {"ConfirmExit", "yes", &Settings::ConfirmExit, 0},
      {"ConfirmMove", "-1", &Settings::ConfirmMove, -1},
      {"ConfirmMove", "1 (on)", &Settings::ConfirmMove, 1},
      {"AutoSaveOnExit", "1", &Settings::AutoSaveOnExit, 1},
      {"AutoSaveOnExit", "", &Settings::AutoSaveOnExit, 0},
      {"RestoreProgramManager", "1", &Settings::RestoreProgramManager, 1},
      {"RestoreProgramManager", "99999999999999999999", &Settings::RestoreProgramManager, 32767},
      {"SkipRunningPrograms", "1", &Settings::SkipRunningPrograms, 1},
      {"SkipRunningPrograms", "no", &Settings::SkipRunningPrograms, 0},
      {"AutoTimeOut", "10", &Settings::AutoTimeOut, 10},
      {"AutoTimeOut", "\" 10\"", &Settings::AutoTimeOut, 10},  // quotes keep the blank
      {"AutoTimeOut", "30", &Settings::AutoTimeOut, 30},
      {"AutoTimeOut", "15", &Settings::AutoTimeOut, 5},
      {"AutoTimeOut", "0", &Settings::AutoTimeOut, 5},
      {"AutoTimeOut", "ten", &Settings::AutoTimeOut, 5},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ReadWith(row.key, row.value).*row.field, row.expected) << row.key << "=" << row.value;
  }
}

TEST(ReadSettings, SecurityAndLanguageMustMatchExactly) {
  EXPECT_EQ(ReadWith("Security", "Enabled").SecurityState, "Enabled");
  EXPECT_EQ(ReadWith("Security", "enabled").SecurityState, "Disabled");
  EXPECT_EQ(ReadWith("Security", "On").SecurityState, "Disabled");
  EXPECT_EQ(ReadWith("Language", "FR").LanguageText, "FR");
  EXPECT_EQ(LanguageOfSetting(ReadWith("Language", "FR").LanguageText), Language::French);
  EXPECT_EQ(LanguageOfSetting(ReadWith("Language", "fr").LanguageText), Language::USEnglish);
}

TEST(ReadSettings, LoadsThePasswordOnceTheSecurityStateIsKnown) {
  TempWindowsDir windir;
  Store("Security", "Enabled");
  ProgramState state = StateInWindowsDir();
  std::vector<std::string> seen;
  // The callback notes the state it sees: one entry, "Enabled", proves that it ran once and after
  // Security was read.
  ReadSettings(state, [&] { seen.push_back(state.settings.SecurityState); });
  EXPECT_EQ(seen, std::vector<std::string>{"Enabled"});
}

TEST(SaveSettings, WritesWhatIsInMemoryAndMendsOddValues) {
  TempWindowsDir windir;
  Store("Language", "fr");
  Store("AutoTimeOut", "15");
  Store("ConfirmDelete", "2");
  Store("Security2", "secret");
  ProgramState state = StateInWindowsDir("office.stp");
  ReadSettings(state, {});
  state.settings.SecurityState = "Odd";
  state.settings.ConfirmExit = 0;
  state.settings.ConfirmMove = -1;  // off; its last character alone would read as on
  state.settings.RestoreProgramManager = 11;
  // SaveSettings returns something that is true on failure, so ASSERT_FALSE demands success.
  ASSERT_FALSE(SaveSettings(state));

  EXPECT_EQ(Stored("Language"), "US");  // "fr" is not French
  EXPECT_EQ(Stored("ConfirmDelete"), "2");
  EXPECT_EQ(Stored("ConfirmExit"), "0");
  EXPECT_EQ(Stored("ConfirmMove"), "-1");
  EXPECT_EQ(Stored("AutoSaveOnExit"), "0");
  EXPECT_EQ(Stored("RestoreProgramManager"), "11");
  EXPECT_EQ(Stored("Security"), "Disabled");
  // The mended value also goes back into memory, so state and file agree after the save.
  EXPECT_EQ(state.settings.SecurityState, "Disabled");
  EXPECT_EQ(Stored("Version"), kVersionText);
  EXPECT_EQ(Stored("Last File"), state.CurrentStartupFile);
  // Keys that SaveSettings does not write stay as they were: Security2 keeps its text and Default
  // File is not created.
  EXPECT_EQ(Stored("Security2"), "secret");
  EXPECT_EQ(Stored("Default File"), "(missing)");
  // The profile read strips the enclosing quotes, so they can only be seen in the raw bytes.
  const std::string winIni = testing::ReadFileBytes(windir.file("win.ini")).value_or("");
  EXPECT_THAT(winIni,
              ::testing::HasSubstr("AutoTimeOut=\" 5\"\r\n"));  // 15 was read as 5; quoted, the blank stays
}

// How many times a file of the folder is put in place by a rename, as inotify
// reports it, while action runs.
int RenamesInto(const std::filesystem::path& folder, std::string_view name,
                const std::function<void()>& action) {
  // Non-blocking, so that read fails once the queue is empty and ends the loop below instead of
  // waiting for another event.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // The watch is on the folder and set before action runs: a rename onto the name is an event of
  // the folder, and earlier ones are not reported.
  EXPECT_GE(inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO), 0);
  action();
  int renames = 0;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;) {
    // One read can return several events of different lengths. The name is padded with NULs, so
    // for win.ini the step is 16 bytes of header plus 16 of name, 32 in all.
    for (char* at = buffer; at < buffer + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->len > 0 && std::string_view(event->name) == name) ++renames;
      at += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  return renames;
}

TEST(SaveSettings, ReplacesWinIniOnceWithEveryKeyInOrder) {
  TempWindowsDir windir;
  testing::WriteFileBytes(windir.file("win.ini"), "[Extensions]\r\ntxt=notepad.exe ^.txt\r\n");
  ProgramState state = StateInWindowsDir("office.stp");
  ReadSettings(state, {});
  state.settings.SkipRunningPrograms = 1;
  // The eleven keys go in with a single rename, where a replacement for each key would count
  // eleven.
  EXPECT_EQ(RenamesInto(windir.host(), "win.ini", [&] { EXPECT_FALSE(SaveSettings(state)); }), 1);
  EXPECT_EQ(testing::ReadFileBytes(windir.file("win.ini")),
            "[Extensions]\r\ntxt=notepad.exe ^.txt\r\n[Trellon]\r\nConfirmDelete=1\r\nAutoSaveOnExit=0\r\n"
            "ConfirmExit=1\r\nConfirmMove=1\r\nRestoreProgramManager=0\r\nSkipRunningPrograms=1\r\n"
            "Version=" +
                std::string(kVersionText) + "\r\nLast File=" + state.CurrentStartupFile +
                "\r\nAutoTimeOut=\" 5\"\r\nSecurity=Disabled\r\nLanguage=US\r\n");
  EXPECT_EQ(RenamesInto(windir.host(), "win.ini", [&] { EXPECT_FALSE(SaveSettings(state)); }), 0)
      << "nothing changed";
}

TEST(SaveSettings, WritesSkipRunningProgramsOnceItWasEverOn) {
  TempWindowsDir windir;
  ProgramState state = StateInWindowsDir();
  ReadSettings(state, {});
  ASSERT_FALSE(SaveSettings(state));
  EXPECT_EQ(Stored("SkipRunningPrograms"), "(missing)");
  state.settings.SkipRunningPrograms = 1;
  ASSERT_FALSE(SaveSettings(state));
  EXPECT_EQ(Stored("SkipRunningPrograms"), "1");
  state.settings.SkipRunningPrograms = 0;
  ASSERT_FALSE(SaveSettings(state));
  // Once stored, the key must be written as 0 too, or the old 1 would be read back next time.
  EXPECT_EQ(Stored("SkipRunningPrograms"), "0");
}

TEST(SaveSettings, WritesTheLanguageChosenInTheMenu) {
  TempWindowsDir windir;
  ProgramState state = StateInWindowsDir();
  ReadSettings(state, {});
  // Only state.language changes; settings.LanguageText still holds what was read, so FR in the
  // file shows that the save goes by state.language.
  state.language = Language::French;
  state.settings.AutoTimeOut = 30;
  ASSERT_FALSE(SaveSettings(state));
  EXPECT_EQ(Stored("Language"), "FR");
  ReadSettings(state, {});
  EXPECT_EQ(state.settings.AutoTimeOut, 30);
  EXPECT_EQ(LanguageOfSetting(state.settings.LanguageText), Language::French);
}

}  // namespace
}  // namespace kavelto
