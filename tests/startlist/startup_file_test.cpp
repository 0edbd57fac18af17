#include "app/startlist/startup_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include "app/common/run_time_error.h"
#include "app/startlist/profile_keys.h"
#include "platform/profile/profile.h"
#include "tests/startlist/state_in_windows_dir.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/unprivileged_run.h"

namespace kavelto {
namespace {

using testing::ReadFileBytes;
using testing::RunAsUnprivileged;
using testing::ScriptedDialogs;
using testing::StateInWindowsDir;
using testing::TempWindowsDir;
using testing::WriteFileBytes;

std::string Settings(std::string_view key) {
  return platform::GetPrivateProfileString("Trellon", key, "(missing)", 255, "win.ini");
}

class StartupFileTest : public ::testing::Test {
 protected:
  // Reads into a new ProgramState, so the result comes from the file and owes nothing to the
  // entries in the fixture's state.
  std::vector<ProgramEntry> Load() {
    ProgramState reader = StateInWindowsDir();
    ReadStartupFile(reader);
    return reader.list.entries;
  }
  // Saves entries as the current list; the save must succeed silently.
  void Save(std::vector<ProgramEntry> entries) {
    // The parameter is a copy, so a test may pass state.list.entries itself, as
    // SavingStopsAtTheFirstEmptyDescription does.
    state.list.entries = std::move(entries);
    // Set beforehand so that the 0 expected below proves that the save cleared it.
    state.ConfigChanged = 1;
    SaveStartupFile(state, dialogs);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(state.ConfigChanged, 0);
  }

  // Declared before state, because members are built in this order and StateInWindowsDir needs the
  // temporary directory in place.
  TempWindowsDir windir;
  ProgramState state = StateInWindowsDir();
  ScriptedDialogs dialogs;
};

TEST_F(StartupFileTest, FirstStartRecordsDefaultStpOfTheWindowsDirectory) {
  // Starts from a bare state, since DetermineStartupFile must fill in the Windows directory as
  // well as the file name.
  ProgramState fresh;
  DetermineStartupFile(fresh);
  EXPECT_EQ(fresh.WindowsDirectory, platform::GetWindowsDirectory());
  EXPECT_EQ(fresh.CurrentStartupFile, fresh.WindowsDirectory + "\\default.stp");
  EXPECT_EQ(Settings("Default File"), fresh.CurrentStartupFile);
}

// A stored path is used whole, however long.
TEST_F(StartupFileTest, StoredDefaultFileIsUsedAsStoredEvenWhenMissing) {
  for (const std::string& stored :
       {std::string("D:\\Lists\\Office.STP"), "C:\\Lists\\" + std::string(300, 'n') + "\\Office.STP"}) {
    ASSERT_TRUE(platform::WritePrivateProfileString("Trellon", "Default File", stored, "win.ini"));
    ProgramState fresh;
    DetermineStartupFile(fresh);
    EXPECT_EQ(fresh.CurrentStartupFile, stored);
    EXPECT_EQ(platform::GetPrivateProfileString("Trellon", "Default File", "", 1000, "win.ini"), stored);
  }
}

TEST_F(StartupFileTest, HandEditedWindowsFileLoadsUpToTheGap) {
  // The macro has to be a string literal, for it is joined to the file name by literal
  // concatenation.
  std::filesystem::copy_file(KAVELTO_STARTLIST_FIXTURES "/hand_edited.stp", windir.file("list.stp"));
  const std::vector<ProgramEntry> expected = {
      {"Bloc-notes édité", "c:\\windows\\notepad.exe", "On", "Max", "C:\\Mes documents\\été"},
      {"Horloge", "c:\\windows\\clock.exe", "", "", ""},           // "Erreur" and a missing key: empty
      {"Calculatrice", "c:\\windows\\calc.exe", "on", "Min", ""},  // kept as read, not "On"
  };
  EXPECT_EQ(Load(), expected);
}

TEST_F(StartupFileTest, ReadingFollowsTheSentinelAndTheBuffer) {
  const std::string long325(325, 'x');
  const std::string commandLine325 = "c:\\tools\\rec.exe " + std::string(307, 'a');
  const struct {
    const char* name;
    std::string file;
    std::vector<ProgramEntry> entries;
  } rows[] = {
      {"no file", "", {}},
      {"empty description is an entry",
       "[ProgramDescription]\nFile0=A\nFile1=\nFile2=C\n[ProgramPath]\nFile0=a\nFile1=b\nFile2=c\n",
       {{"A", "a", "", "", ""}, {"", "b", "", "", ""}, {"C", "c", "", "", ""}}},
      {"Erreur description ends the list",
       "[ProgramDescription]\nFile0=A\nFile1=Erreur\nFile2=C\n",
       {{"A", "", "", "", ""}}},
      {"older file without working directories",
       "[ProgramDescription]\nFile0=A\n[ProgramPath]\nFile0=a.exe\n[ProgramActive]\nFile0=Off\n"
       "[ProgramStart]\nFile0=Min\n",
       {{"A", "a.exe", "Off", "Min", ""}}},
      {"no File0", "[ProgramDescription]\nFile1=B\n", {}},
      {"values longer than the profile buffer read whole",
       "[ProgramDescription]\nFile0=" + long325 + "\n[ProgramPath]\nFile0=" + commandLine325 + "\n",
       {{long325, commandLine325, "", "", ""}}},
  };
  for (const auto& row : rows) {
    std::filesystem::remove(windir.file("list.stp"));
    if (!row.file.empty()) WriteFileBytes(windir.file("list.stp"), row.file);
    EXPECT_EQ(Load(), row.entries) << row.name;
  }
}

// Each section follows the last line of the one before, as Windows writes them.
TEST_F(StartupFileTest, SaveWritesTheFiveSectionsInOrder) {
  // A name other than the fixture's list.stp shows that the save follows CurrentStartupFile.
  state.CurrentStartupFile = WindowsDirectoryFile(state.WindowsDirectory, "two.stp");
  Save({{"Notepad", "c:\\windows\\notepad.exe", "On", "Max", "C:\\WINDOWS"},
        {"Clock", "c:\\windows\\clock.exe", "Off", "Min", ""}});
  // Comparing bytes pins down what loading would not reveal: the order of the sections, the CR LF
  // line ends, and that an empty working directory is written as "File1=" and not left out.
  EXPECT_EQ(ReadFileBytes(windir.file("two.stp")),
            "[ProgramDescription]\r\nFile0=Notepad\r\nFile1=Clock\r\n"
            "[ProgramPath]\r\nFile0=c:\\windows\\notepad.exe\r\nFile1=c:\\windows\\clock.exe\r\n"
            "[ProgramActive]\r\nFile0=On\r\nFile1=Off\r\n"
            "[ProgramStart]\r\nFile0=Max\r\nFile1=Min\r\n"
            "[Working Directory]\r\nFile0=C:\\WINDOWS\r\nFile1=\r\n");
}

// The conditions follow the five sections, a key only for an entry that has
// the condition: the five read as a list without them does, by this program
// or one that knows only those.
TEST_F(StartupFileTest, ConditionsFollowTheFiveSectionsAndReadBackExactly) {
  const std::vector<ProgramEntry> saved = {
      {"Notepad", "c:\\windows\\notepad.exe", "On", "Max", "C:\\WINDOWS"},
      {"Clock", "c:\\windows\\clock.exe", "Off", "Min", "", {3600, 1, 45}},
      {"Mail", "c:\\mail.exe", "On", "Min", "", {0, std::nullopt, 120}},
  };
  Save(saved);
  EXPECT_EQ(ReadFileBytes(windir.file("list.stp")),
            "[ProgramDescription]\r\nFile0=Notepad\r\nFile1=Clock\r\nFile2=Mail\r\n"
            "[ProgramPath]\r\nFile0=c:\\windows\\notepad.exe\r\nFile1=c:\\windows\\clock.exe\r\n"
            "File2=c:\\mail.exe\r\n"
            "[ProgramActive]\r\nFile0=On\r\nFile1=Off\r\nFile2=On\r\n"
            "[ProgramStart]\r\nFile0=Max\r\nFile1=Min\r\nFile2=Min\r\n"
            "[Working Directory]\r\nFile0=C:\\WINDOWS\r\nFile1=\r\nFile2=\r\n"
            "[Start Delay]\r\nFile1=3600\r\n"
            "[Wait For Tray]\r\nFile1=1\r\n"
            "[Wait For Network]\r\nFile1=45\r\nFile2=120\r\n");
  EXPECT_EQ(Load(), saved);
}

// A save lays the file out exactly as writing its keys one by one into an
// empty file does, entry by entry and within an entry section by section:
// values mended, a condition's section where its first entry puts it.
TEST_F(StartupFileTest, SaveLaysOutTheFileAsKeyByKeyWritesWould) {
  const std::vector<ProgramEntry> entries = {
      {"Notepad", " c:\\windows\\notepad.exe ", "On", "Max", "", {0, 30, std::nullopt}},
      {"\"Clock\"", "a\r\nb", "Off", "Min", "caf\xE9", {}},
      {"Caf\xC3\xA9", "", "", "", "C:\\", {12, std::nullopt, 5}},
      {"Mail", "c:\\mail.exe", "On", "Min", "'x'", {3600, 1, 45}},
  };
  Save(entries);
  const char* sections[] = {"ProgramDescription", "ProgramPath", "ProgramActive", "ProgramStart",
                            "Working Directory"};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ProgramEntry& entry = entries[i];
    const std::string key = "File" + std::to_string(i);
    const auto write = [&key](const char* section, const std::string& value) {
      ASSERT_TRUE(platform::WritePrivateProfileString(section, key, value, "bykeys.stp"));
    };
    const std::string* fields[] = {&entry.ProgramDescription, &entry.ProgramPath, &entry.ProgramActive,
                                   &entry.ProgramStart, &entry.WorkingDirectory};
    for (std::size_t c = 0; c < std::size(sections); ++c) write(sections[c], *fields[c]);
    const auto& conditions = entry.conditions;
    if (conditions.delaySeconds > 0) write("Start Delay", std::to_string(conditions.delaySeconds));
    if (conditions.trayTimeOut) write("Wait For Tray", std::to_string(*conditions.trayTimeOut));
    if (conditions.networkTimeOut) write("Wait For Network", std::to_string(*conditions.networkTimeOut));
  }
  EXPECT_EQ(ReadFileBytes(windir.file("list.stp")), ReadFileBytes(windir.file("bykeys.stp")));
}

// A hand-edited condition that is no number of seconds is none; a longer one
// is the longest there is, and a time-out of 0 waits for nothing.
TEST_F(StartupFileTest, HandEditedConditionsReadAsTheNearestTheListHolds) {
  const struct {
    const char* value;
    int delay;
    std::optional<int> timeOut;
  } rows[] = {
      {"7", 7, 7},
      {"0", 0, std::nullopt},
      {"0012", 12, 12},
      {"3601", 3600, 3600},
      {"99999999999999999999", 3600, 3600},
      {"", 0, std::nullopt},

      {"-5", 0, std::nullopt},
      {"5s", 0, std::nullopt},
      {"Erreur", 0, std::nullopt},
  };
  for (const auto& row : rows) {
    const std::string value = row.value;
    WriteFileBytes(windir.file("list.stp"), "[ProgramDescription]\nFile0=A\n[Start Delay]\nFile0=" + value +
                                                "\n[Wait For Tray]\nFile0=" + value +
                                                "\n[wait for network]\nfile0=" + value + "\n");
    const std::vector<ProgramEntry> entries = Load();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].conditions, (EntryConditions{row.delay, row.timeOut, row.timeOut})) << value;
  }
}

// Every value that reading could take for another (blanks around, quotes, near
// the "Erreur" sentinel, a comment or header mark first, a command line longer
// than the profile buffer, a NUL) reads back as saved in every column, so no entry
// ends the list early or changes at the next save.
// Text that is not UTF-8 reads as Windows-1252, and then stays as it is.
TEST_F(StartupFileTest, AwkwardValuesReadBackAsSaved) {
  const struct {
    std::string saved;
    std::string read;
  } values[] = {
      {" Erreur", " Erreur"},
      {"Erreur ", "Erreur "},
      {"erreur", "erreur"},
      {"  ERREUR  ", "  ERREUR  "},
      {"\" Erreur\"", "\" Erreur\""},
      {"\"x\"", "\"x\""},
      {"'x'", "'x'"},
      {" \"x\" ", " \"x\" "},
      {"  ", "  "},
      {"\t tab", "\t tab"},
      {";first", ";first"},
      {"[first", "[first"},
      {"[x]", "[x]"},
      {"a=b", "a=b"},
      {"é ü", "é ü"},
      {"caf\xE9", "café"},
      {"\x80 caf\xE9", "€ café"},
      {"\"", "\""},
      {"c:\\tools\\rec.exe " + std::string(307, 'a'), "c:\\tools\\rec.exe " + std::string(307, 'a')},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  const std::size_t count = std::size(values);
  const auto field = [&](std::size_t row, std::size_t column, bool read) {
    const auto& value = values[(row + column) % count];
    return read ? value.read : value.saved;
  };
  std::vector<ProgramEntry> saved, expected;
  for (std::size_t row = 0; row < count; ++row) {
    for (const bool read : {false, true}) {
      (read ? expected : saved)
          .push_back({field(row, 0, read), field(row, 1, read), field(row, 2, read), field(row, 3, read),
                      field(row, 4, read)});
    }
  }
  saved.push_back(testing::NumberedEntry(99));
  expected.push_back(testing::NumberedEntry(99));
  const auto expectLoaded = [&](std::string_view when) {
    const std::vector<ProgramEntry> loaded = Load();
    ASSERT_EQ(loaded.size(), expected.size()) << when;
    for (std::size_t row = 0; row < loaded.size(); ++row) {
      EXPECT_TRUE(loaded[row] == expected[row])
          << when << ": entry " << row << " reads as [" << loaded[row].ProgramDescription << "] ["
          << loaded[row].ProgramPath << "] ...";
    }
  };
  Save(saved);
  expectLoaded("after a save");
  Save(Load());
  expectLoaded("after saving what was loaded");
}

// Keys left over from the longer list would bring its entries back at the next load, so File1 and
// File2 must go from all the sections.
TEST_F(StartupFileTest, ShorterListSavedOverLongerLeavesNoStaleKey) {
  Save({testing::NumberedEntry(0), testing::NumberedEntry(1), testing::NumberedEntry(2)});
  Save({testing::NumberedEntry(7)});
  EXPECT_EQ(Load(), std::vector<ProgramEntry>{testing::NumberedEntry(7)});
  const std::string bytes = ReadFileBytes(windir.file("list.stp")).value_or("");
  // Loading ends at the first missing description, so it would not notice a File1 left in one of
  // the other sections; searching the bytes does.
  EXPECT_THAT(bytes, ::testing::Not(::testing::HasSubstr("File1")));
}

TEST_F(StartupFileTest, SavingStopsAtTheFirstEmptyDescription) {
  std::filesystem::copy_file(KAVELTO_STARTLIST_FIXTURES "/hand_edited.stp", windir.file("list.stp"));
  ReadStartupFile(state);
  state.list.entries[1].ProgramDescription.clear();
  Save(state.list.entries);
  EXPECT_EQ(Load(), std::vector<ProgramEntry>{state.list.entries[0]});
}

TEST_F(StartupFileTest, SavingAnEmptyListRemovesTheFile) {
  Save({testing::NumberedEntry(0)});
  ASSERT_TRUE(std::filesystem::exists(windir.file("list.stp")));
  Save({});
  EXPECT_FALSE(std::filesystem::exists(windir.file("list.stp")));
  EXPECT_TRUE(Load().empty());
  // An empty description in first place leaves nothing to write, so this one-entry list is treated
  // like an empty one.
  Save({{"", "c:\\x.exe", "On", "Min", ""}});  // nothing before the empty description
  EXPECT_FALSE(std::filesystem::exists(windir.file("list.stp")));
}

TEST_F(StartupFileTest, SaveAlsoWritesTheSettings) {
  Save({testing::NumberedEntry(0)});
  // Saving the list makes its file the one recorded as last used.
  EXPECT_EQ(Settings("Last File"), state.CurrentStartupFile);
  EXPECT_EQ(Settings("Version"), kVersionText);
}

// Files may not grow beyond a few bytes while it lives (root ignores permissions,
// not this limit), so writing a new file fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write returns
    // an error that the code under test can handle. It stays ignored after this object is gone.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    // Lowers just the soft limit; without privileges a lowered hard limit could not be raised
    // again by the destructor.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous_); }

 private:
  rlimit previous_{};
};

TEST_F(StartupFileTest, FailedSaveKeepsThePreviousFileAndTheChangedFlag) {
  Save({testing::NumberedEntry(0)});
  const auto before = ReadFileBytes(windir.file("list.stp"));
  ASSERT_TRUE(platform::WritePrivateProfileString("Trellon", "Last File", "before", "win.ini"));
  state.list.entries.assign(50, testing::NumberedEntry(3));
  state.ConfigChanged = 1;
  dialogs.answers = {Answer::Ok};
  {
    const FileSizeLimit limit(64);
    SaveStartupFile(state, dialogs);
  }
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_THAT(dialogs.shown[0].text, ::testing::MatchesRegex("Unexpected error [0-9]+\r.+"));
  EXPECT_EQ(dialogs.shown[0].style, MB_OK);
  EXPECT_EQ(dialogs.shown[0].title, kApplicationTitle);
  EXPECT_EQ(state.ConfigChanged, 1);
  EXPECT_EQ(ReadFileBytes(windir.file("list.stp")), before);
  EXPECT_EQ(Settings("Last File"), "before");  // the settings are not saved either
}

// A list emptied in a folder where the file cannot be deleted: the file stays,
// and so do the changes, for the user to save elsewhere.
TEST_F(StartupFileTest, FailedDeleteOfAnEmptiedListKeepsTheFileAndTheChangedFlag) {
  RunAsUnprivileged(windir.host(), [&] {
    using std::filesystem::perms;
    Save({testing::NumberedEntry(0)});
    const auto before = ReadFileBytes(windir.file("list.stp"));
    ASSERT_TRUE(platform::WritePrivateProfileString("Trellon", "Last File", "before", "win.ini"));
    state.list.entries.clear();
    state.ConfigChanged = 1;
    dialogs.answers = {Answer::Ok};
    std::filesystem::permissions(windir.host(), perms::owner_read | perms::owner_exec);
    SaveStartupFile(state, dialogs);
    std::filesystem::permissions(windir.host(), perms::owner_all);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_THAT(dialogs.shown[0].text, ::testing::MatchesRegex("Unexpected error [0-9]+\r.+"));
    EXPECT_EQ(dialogs.shown[0].style, MB_OK);
    EXPECT_EQ(state.ConfigChanged, 1);
    EXPECT_EQ(ReadFileBytes(windir.file("list.stp")), before);
    EXPECT_EQ(Settings("Last File"), "before");
  });
}

// A write-protected start-up file (no write bit) refuses every save, the empty
// one that would delete it too, for root as for anyone: the file stays, the
// changes stay unsaved, and the message names the file.
void ExpectWriteProtectedFileKept(ProgramState& state, ScriptedDialogs& dialogs, const TempWindowsDir& windir,
                                  std::vector<ProgramEntry> entries) {
  using std::filesystem::perms;
  const auto file = windir.file("list.stp");
  const auto before = ReadFileBytes(file);
  // Deleting a file or renaming another over it asks for permission on the folder, not on the
  // file. The refusal expected here therefore depends on the save looking at the file's own write
  // bit.
  std::filesystem::permissions(file, perms::owner_read | perms::group_read);
  state.list.entries = std::move(entries);
  state.ConfigChanged = 1;
  // The same dialogs object serves several calls, so messages from an earlier one would spoil the
  // count below.
  dialogs.shown.clear();
  dialogs.answers = {Answer::Ok};
  SaveStartupFile(state, dialogs);
  // Makes the file writable again before any ASSERT can return, leaving it as the next call
  // expects to find it.
  std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // 13 is EACCES on Linux, followed by the system's text for it and the path, separated by
  // carriage returns.
  EXPECT_EQ(dialogs.shown[0].text, "Unexpected error 13\rPermission denied\r" + state.CurrentStartupFile);
  EXPECT_EQ(dialogs.shown[0].style, MB_OK);
  EXPECT_EQ(state.ConfigChanged, 1);
  EXPECT_EQ(ReadFileBytes(file), before);
}

TEST_F(StartupFileTest, AWriteProtectedFileIsKeptByAnEmptyOrAFullSave) {
  Save({testing::NumberedEntry(0)});
  // As whoever runs the tests (root on CI) ...
  ExpectWriteProtectedFileKept(state, dialogs, windir, {});
  // Follows directly on the refused empty save; as neither call may change the file, both start
  // from the same saved entry.
  ExpectWriteProtectedFileKept(state, dialogs, windir, {testing::NumberedEntry(1)});
  // ... and as a user whom permissions bind.
  RunAsUnprivileged(windir.host(), [&] {
    ExpectWriteProtectedFileKept(state, dialogs, windir, {});
    ExpectWriteProtectedFileKept(state, dialogs, windir, {testing::NumberedEntry(1)});
  });
}

// A list saved by Windows Notepad as "Unicode" reads as the list it is.
TEST_F(StartupFileTest, AUtf16ListReadsInEitherByteOrder) {
  const std::u16string list =
      u"\uFEFF[ProgramDescription]\r\nFile0=Bloc-notes "
      u"édité\r\n[ProgramPath]\r\nFile0=c:\\windows\\notepad.exe\r\n"
      u"[ProgramActive]\r\nFile0=On\r\n[ProgramStart]\r\nFile0=Max\r\n[Working "
      u"Directory]\r\nFile0=C:\\été\r\n";
  for (const std::endian order : {std::endian::little, std::endian::big}) {
    WriteFileBytes(windir.file("list.stp"), testing::Utf16Bytes(list, order));
    EXPECT_EQ(Load(), (std::vector<ProgramEntry>{
                          {"Bloc-notes édité", "c:\\windows\\notepad.exe", "On", "Max", "C:\\été"}}));
  }
}

// A list that is there but cannot be read, or holds no profile, fails the load
// with the reason instead of passing for an empty list, and no save replaces
// or removes it, whether the list saved is empty or not. Nothing blocks on a FIFO.
TEST_F(StartupFileTest, AListThereButUnreadableIsNeitherEmptyNorReplaced) {
  const std::filesystem::path list = windir.file("list.stp");
  const struct {
    const char* name;
    std::function<void()> make;
    std::errc error;
  } rows[] = {
      {"FIFO", [&] { ASSERT_EQ(mkfifo(list.c_str(), 0600), 0); }, std::errc::invalid_argument},
      {"folder", [&] { std::filesystem::create_directory(list); }, std::errc::is_a_directory},
      {"link to nowhere", [&] { std::filesystem::create_symlink(windir.file("gone.stp"), list); },
       std::errc::no_link},
      {"binary data",
       [&] { WriteFileBytes(list, std::string("\x1F\x8B\x08\0\0\0[ProgramDescription]", 26)); },
       std::errc::no_message_available},
      {"UTF-16 without its byte order mark",
       [&] {
         WriteFileBytes(list,
                        testing::Utf16Bytes(u"[ProgramDescription]\r\nFile0=A\r\n", std::endian::little));
       },
       std::errc::no_message_available},
      {"text that holds no section", [&] { WriteFileBytes(list, "Notepad c:\\windows\\notepad.exe\r\n"); },
       std::errc::no_message_available},
  };
  for (const auto& row : rows) {
    std::filesystem::remove_all(list);
    row.make();
    const auto before = std::filesystem::symlink_status(list).type();
    const auto bytes = std::filesystem::is_regular_file(list) ? ReadFileBytes(list) : std::nullopt;
    state.list.entries.clear();
    try {
      ReadStartupFile(state);
      ADD_FAILURE() << row.name << " read as a list";
    } catch (const std::system_error& failure) {
      EXPECT_EQ(failure.code(), row.error) << row.name;
    }
    for (auto saved : {std::vector<ProgramEntry>{}, std::vector<ProgramEntry>{testing::NumberedEntry(1)}}) {
      state.list.entries = saved;
      state.ConfigChanged = 1;
      dialogs.shown.clear();
      dialogs.answers = {Answer::Ok};
      SaveStartupFile(state, dialogs);
      ASSERT_EQ(dialogs.shown.size(), 1u) << row.name;
      EXPECT_EQ(dialogs.shown[0].text, UnexpectedErrorMessage(RunTimeErrorOf(std::make_error_code(row.error)),
                                                              state.CurrentStartupFile))
          << row.name;
      EXPECT_EQ(state.ConfigChanged, 1) << row.name;
      EXPECT_EQ(std::filesystem::symlink_status(list).type(), before) << row.name;
      if (bytes) {
        EXPECT_EQ(ReadFileBytes(list), bytes) << row.name;
      }
    }
  }
  // Once the file is gone, the list saves in its place.
  std::filesystem::remove_all(list);
  dialogs.shown.clear();
  Save({testing::NumberedEntry(2)});
  EXPECT_EQ(Load(), std::vector<ProgramEntry>{testing::NumberedEntry(2)});
}

// A list another program changed since it was read is replaced only when the
// user says so: Yes replaces it, No reads it again in place of the list, and
// Cancel keeps it with the list unsaved. (Changing the file's permissions alone
// asks nothing: AWriteProtectedFileIsKeptByAnEmptyOrAFullSave.)
TEST_F(StartupFileTest, AListChangedByAnotherProgramIsReplacedOnlyWhenTheUserSays) {
  const ProgramEntry mine = testing::NumberedEntry(1);
  const ProgramEntry theirs = testing::NumberedEntry(2);
  const struct {
    Answer answer;
    std::vector<ProgramEntry> file;  // after the save
    std::vector<ProgramEntry> list;
    int configChanged;
  } rows[] = {
      {Answer::Yes, {mine}, {mine}, 0},
      {Answer::No, {theirs}, {theirs}, 0},
      {Answer::Cancel, {theirs}, {mine}, 1},
  };
  for (const auto& row : rows) {
    Save({testing::NumberedEntry(0)});
    ProgramState other = StateInWindowsDir();
    ReadStartupFile(other);
    other.list.entries = {theirs};
    SaveStartupFile(other, dialogs);
    ASSERT_TRUE(dialogs.shown.empty());
    state.list.entries = {mine};
    state.ConfigChanged = 1;
    dialogs.answers = {row.answer};
    SaveStartupFile(state, dialogs);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "The startup file '" + state.CurrentStartupFile +
                                         "' has been changed by another program since it was read.\r"
                                         "Yes : replace it with this list\r"
                                         "No : reload it, and lose the changes made here\r"
                                         "Cancel : keep it, and leave this list unsaved");
    EXPECT_EQ(dialogs.shown[0].style, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
    EXPECT_EQ(dialogs.shown[0].title, "Startup file changed");
    EXPECT_EQ(Load(), row.file) << static_cast<int>(row.answer);
    EXPECT_EQ(state.list.entries, row.list) << static_cast<int>(row.answer);
    EXPECT_EQ(state.ConfigChanged, row.configChanged) << static_cast<int>(row.answer);
    dialogs.shown.clear();
  }
}

TEST_F(StartupFileTest, TheChangeQuestionIsAskedInFrench) {
  Save({testing::NumberedEntry(0)});
  testing::WriteFileBytes(windir.file("list.stp"), "[ProgramDescription]\r\nFile0=Autre\r\n");
  state.language = Language::French;
  state.ConfigChanged = 1;
  dialogs.answers = {Answer::Cancel};
  SaveStartupFile(state, dialogs);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Le fichier de lancement '" + state.CurrentStartupFile +
                                       "' a été modifié par un autre programme depuis sa lecture.\r"
                                       "Oui : le remplacer par cette liste\r"
                                       "Non : le relire, et perdre les changements faits ici\r"
                                       "Annuler : le garder, et laisser cette liste non enregistrée");
  EXPECT_EQ(dialogs.shown[0].title, "Fichier de lancement modifié");
}

}  // namespace
}  // namespace kavelto
