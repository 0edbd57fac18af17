/*
 * Drives AboutProcedures with a view that records what it is told and with the fixture's settable
 * figures, free-space answer and dialogs. SetUp gives known figures; the tests then call Fill,
 * Refresh, DriveChanged or Close and look at the recorded texts, counts and meters, the boxes
 * shown and the current drive. Changing a figure between two calls reveals which calls read it
 * again. The current drive is state outside the objects, so several tests check it beside the
 * view.
 */
#include "app/sysinfo/about_procedures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/dos/dos_paths.h"
#include "tests/support/about_machine_fixture.h"

namespace {

namespace fs = std::filesystem;
using kavelto::DriveSpaceAnswer;
using kavelto::Language;
using Outcome = DriveSpaceAnswer::Outcome;

// Records the last text of each element and how often each was set.
struct RecordingView : kavelto::AboutView {
  std::map<std::string, std::string> texts;
  std::map<std::string, int> sets;
  // -1 is no percentage, so a meter that was never set cannot pass for a reading of 0.
  int meter1 = -1, meter2 = -1;
  char shownDrive = 0;

  void Set(const std::string& element, std::string_view text) {
    // Copied, because the argument is only a view of text that may end with the call.
    texts[element] = std::string(text);
    ++sets[element];
  }
  // There is no text to keep, so the call is only counted, under a key of its own.
  void CentreOnScreen() override { ++sets["centre"]; }
  void ShowProgramText(std::string_view text) override { Set("AboutText1", text); }
  void ShowProgramVersion(std::string_view text) override { Set("VersionIndex", text); }
  void SetCloseCaption(std::string_view caption) override { Set("Command1", caption); }
  void ShowDosVersion(std::string_view text) override { Set("DosVersion", text); }
  void ShowWindowsVersion(std::string_view text) override { Set("WinVersion", text); }
  void ShowProcessorAndMode(std::string_view text) override { Set("WinMode", text); }
  void ShowFreeMemory(std::string_view text) override { Set("SysInfoTxt", text); }
  void ShowFreeGdiResources(int percent) override { meter1 = percent; }
  void ShowFreeUserResources(int percent) override { meter2 = percent; }
  void ShowFreeSpace(std::string_view text) override { Set("InfoSpace", text); }
  void ShowDrive(char letter) override { shownDrive = letter; }
};

class AboutProceduresTest : public kavelto::testing::AboutMachineFixture {
 protected:
  void SetUp() override {
    AboutMachineFixture::SetUp();
    figures.freeSpace = 12345678;
    figures.gdi = 71;
    figures.user = 64;
    // In order: the outcome, the free bytes and the error, here empty.
    driveSpace.answer = {Outcome::Known, 1048576, {}};
  }

  // The objects made here share the fixture's view and fakes, so procedures in two languages can
  // be run in one test and write to the same view.
  kavelto::AboutProcedures Procedures(Language language = Language::USEnglish) {
    return kavelto::AboutProcedures(view, figures, driveSpace, dialogs, language, "C:\\opt\\kavelto");
  }

  RecordingView view;
};

TEST_F(AboutProceduresTest, FillShowsEveryFigureInTheLanguage) {
  const struct {
    Language language;
    const char* aboutText1;
    const char* command1;
    const char* sysInfoTxt;
    const char* infoSpace;
  } rows[] = {
      {Language::USEnglish, "Kavelto - Trellon utility", "&Close", "Free memory : 12 345 678 bytes",
       "1 048 576 bytes free"},
      {Language::French, "Kavelto - Utilitaire de démarrage", "&Fermer",
       "Mémoire disponible : 12 345 678 octets", "1 048 576 octets libres"},
  };
  for (const auto& row : rows) {
    // Starting each language with an empty view makes the count of one centring hold for that row
    // alone.
    view = RecordingView{};
    Procedures(row.language).Fill();
    EXPECT_EQ(view.sets["centre"], 1);
    EXPECT_EQ(view.texts["AboutText1"], row.aboutText1);
    EXPECT_EQ(view.texts["VersionIndex"], "Version 1.0");
    EXPECT_EQ(view.texts["Command1"], row.command1);
    EXPECT_EQ(view.texts["DosVersion"], "DOS, version  6.20");
    EXPECT_EQ(view.texts["WinVersion"], "Windows, version  3.10");
    EXPECT_EQ(view.texts["WinMode"],
              "80486 present ,386-enhanced mode ,Memory paging active ,Protected mode operation");
    EXPECT_EQ(view.texts["SysInfoTxt"], row.sysInfoTxt);
    EXPECT_EQ(view.texts["InfoSpace"], row.infoSpace);
    EXPECT_EQ(view.meter1, 71);
    EXPECT_EQ(view.meter2, 64);
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AboutProceduresTest, RefreshRenewsMemoryResourcesAndDiskOnly) {
  auto procedures = Procedures();
  procedures.Fill();
  figures.freeSpace = 999;
  figures.gdi = 50;
  figures.user = 40;
  // Fill would show a new version and new flags. The counts of one below show that Refresh leaves
  // those lines alone.
  figures.version = 0x05000003;
  figures.winFlags = 0;
  driveSpace.answer.freeBytes = 2048;
  // Taken after Fill, so that the difference counts the queries of Refresh only.
  const int queries = driveSpace.queries;
  procedures.Refresh();

  EXPECT_EQ(driveSpace.queries, queries + 1) << "one free-space query a refresh";
  EXPECT_EQ(view.texts["SysInfoTxt"], "Free memory : 999 bytes");
  EXPECT_EQ(view.texts["InfoSpace"], "2 048 bytes free");
  EXPECT_EQ(view.meter1, 50);
  EXPECT_EQ(view.meter2, 40);
  EXPECT_EQ(view.sets["DosVersion"], 1);
  EXPECT_EQ(view.sets["WinVersion"], 1);
  EXPECT_EQ(view.sets["WinMode"], 1);
  EXPECT_EQ(view.sets["AboutText1"], 1);
}

TEST_F(AboutProceduresTest, AFreeSpaceThatCannotBeHadEmptiesInfoSpaceWithoutAMessage) {
  for (Outcome outcome : {Outcome::Failed, Outcome::NotCallable}) {
    auto procedures = Procedures();
    // A successful Fill puts a text there first; the empty one after Refresh is then the work of
    // Refresh.
    driveSpace.answer = {Outcome::Known, 1, {}};
    procedures.Fill();
    driveSpace.answer = {outcome, 0, {2, "No such file or directory"}};
    procedures.Refresh();
    EXPECT_EQ(view.texts["InfoSpace"], "");
    // The marker would survive if Fill merely skipped the text on a failure instead of emptying
    // it.
    view.texts["InfoSpace"] = "stale";
    procedures.Fill();
    EXPECT_EQ(view.texts["InfoSpace"], "");
  }
  // Not even NotCallable brings up a box here, whereas the same answer does so in DriveChanged.
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AboutProceduresTest, ChoosingADriveMakesItCurrentAndShowsItsFreeSpace) {
  auto procedures = Procedures(Language::French);
  // The entry may carry a folder in brackets and a lower-case letter; "k: [/somewhere]" selects K.
  procedures.DriveChanged("k: [/somewhere]");
  EXPECT_EQ(platform::CurrentDrive(), 'K');
  EXPECT_EQ(view.texts["InfoSpace"], "1 048 576 octets libres");

  // This query fails after the drive has changed, so C is current all the same. The message names
  // the drive as the entry wrote it, without the folder: "c: [/]" gives "[c:]".
  driveSpace.answer = {Outcome::Failed, 0, {}};
  procedures.DriveChanged("c: [/]");
  EXPECT_EQ(platform::CurrentDrive(), 'C');
  EXPECT_EQ(view.texts["InfoSpace"], "Accès au disque [c:] impossible");
  Procedures(Language::USEnglish).DriveChanged("k:");
  EXPECT_EQ(view.texts["InfoSpace"], "Unable to access drive [k:]");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AboutProceduresTest, ADriveThatIsNotReadyShowsTheErrorBoxesAndChangesNothing) {
  auto procedures = Procedures();
  procedures.Fill();
  // One answer for each of the two boxes expected.
  dialogs.answers = {kavelto::Answer::Ok, kavelto::Answer::Ok};
  const int queries = driveSpace.queries;
  procedures.DriveChanged("l:");

  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, "Error");
  // 19 is ENODEV on Linux, followed by the system's text for it.
  EXPECT_EQ(dialogs.shown[1].text, "19 : No such device");
  EXPECT_EQ(dialogs.shown[1].style, kavelto::MB_OK);
  EXPECT_EQ(platform::CurrentDrive(), 'C');
  EXPECT_EQ(view.shownDrive, 'C') << "the drive list goes back to the current drive";
  EXPECT_EQ(view.texts["InfoSpace"], "1 048 576 bytes free");
  // A drive change that fails asks for no free space, so the text of Fill stays.
  EXPECT_EQ(driveSpace.queries, queries);
}

TEST_F(AboutProceduresTest, ALibraryThatCannotBeCalledShowsTheErrorBoxesAndKeepsTheText) {
  auto procedures = Procedures();
  procedures.Fill();
  // The second box shows this number and text joined by " : ".
  driveSpace.answer = {Outcome::NotCallable, 0, {2, "No such file or directory"}};
  dialogs.answers = {kavelto::Answer::Ok, kavelto::Answer::Ok};
  procedures.DriveChanged("k:");

  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, "Error");
  EXPECT_EQ(dialogs.shown[1].text, "2 : No such file or directory");
  EXPECT_EQ(view.texts["InfoSpace"], "1 048 576 bytes free");
  EXPECT_EQ(platform::CurrentDrive(), 'K') << "the drive change itself succeeded";
}

TEST_F(AboutProceduresTest, CloseMakesTheProgramsDriveCurrentAgain) {
  auto procedures = Procedures();
  procedures.DriveChanged("k:");
  // Without this, the last check could pass though K had never become current.
  ASSERT_EQ(platform::CurrentDrive(), 'K');
  // The folder given in Procedures begins with C:, the drive expected after closing.
  procedures.Close();
  EXPECT_EQ(platform::CurrentDrive(), 'C');
}

}  // namespace
