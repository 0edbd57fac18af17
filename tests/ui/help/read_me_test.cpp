/*
 * Exercises ShowReadMe, which opens one of two documents in Write or Notepad and reports a failure
 * through a message box. The fixture maps both programs to a host program through hostprog.ini, so
 * a test can pick a recorder, a path that doesn't exist or a file that cannot run. After the call,
 * either the recorded start or the scripted dialogs tell the outcome. The parameterized tests run
 * once for each document in a temporary folder, and the others cover the documents laid beside the
 * built program and the joining of the path.
 */
#include "app/ui/help/read_me.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/dos_paths.h"
#include "tests/support/recorder_log.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto {
namespace {

namespace fs = std::filesystem;
using testing::RecorderLog;
using testing::RecorderPath;
using testing::ScriptedDialogs;
using testing::TempWindowsDir;

struct DocumentCase {
  ReadMe document;
  const char* fileName;
  const char* retrieveFailed;
};

// GoogleTest finds this by its name and signature and shows the file name in its output instead of
// the bytes of the struct.
void PrintTo(const DocumentCase& c, std::ostream* out) { *out << c.fileName; }

constexpr DocumentCase kDocuments[] = {
    {ReadMe::InWrite, "Kavelto.wri", "Cannot retrieve KAVELTO.WRI !"},
    {ReadMe::InNotepad, "Kavelto.txt", "Cannot retrieve KAVELTO.TXT !"},
};

class ReadMeTest : public ::testing::TestWithParam<DocumentCase> {
 protected:
  // The members are ready before the constructor body runs, so the folder path is already set
  // here.
  ReadMeTest() { fs::create_directories(programFolder); }

  // Write and Notepad stand for the given host program.
  void MapProgramsTo(const fs::path& hostProgram) {
    // Opening the file empties it, so a second call replaces the mapping. The unnamed stream
    // closes at the end of the statement, which puts the text on disk before ShowReadMe is called.
    std::ofstream(windowsDir.file("hostprog.ini")) << "[Programs]\nwrite.exe=" << hostProgram.string()
                                                   << "\nnotepad.exe=" << hostProgram.string() << "\n";
  }

  fs::path PutDocument() {
    const fs::path document = programFolder / GetParam().fileName;
    std::ofstream(document) << "guide\n";
    return document;
  }

  std::string ProgramDirectory() const { return platform::HostPathToDos(programFolder.string()); }
  // Adds the backslash itself, which is right because the program folder is never a drive's root
  // here and its path has no backslash at the end.
  std::string DocumentDosPath() const { return ProgramDirectory() + "\\" + GetParam().fileName; }

  TempWindowsDir windowsDir;
  // Must stay below windowsDir, whose host path it uses while the members are being initialized.
  fs::path programFolder = windowsDir.host() / "program files" / "kavelto";
  ScriptedDialogs dialogs;
  RecorderLog recorder;
};

TEST_P(ReadMeTest, ThePresentDocumentOpensInItsProgram) {
  MapProgramsTo(RecorderPath());
  const fs::path document = PutDocument();

  ShowReadMe(GetParam().document, ProgramDirectory(), dialogs);

  EXPECT_TRUE(dialogs.shown.empty());
  // The recorder runs as a separate process, so its record may appear only after ShowReadMe has
  // returned.
  const auto starts = recorder.WaitForStarts(1);
  ASSERT_EQ(starts.size(), 1u);
  // The folder has a blank, and the document still arrives as one argument.
  EXPECT_EQ(starts[0].args, std::vector<std::string>{document.string()});
}

TEST_P(ReadMeTest, AMissingDocumentOrProgramIsNamedAsNotFound) {
  const std::string notFound =
      "Unable to find the following file\r\n" + DocumentDosPath() + "\r\nReadMe file could'nt be displayed";

  // One answer for each of the two calls. The first has a program but no document, the second a
  // document but no program, and both must give the same message, which names the document even
  // when the program is what's missing.
  dialogs.answers = {Answer::Ok, Answer::Ok};
  MapProgramsTo(RecorderPath());
  ShowReadMe(GetParam().document, ProgramDirectory(), dialogs);  // no document

  PutDocument();
  MapProgramsTo(windowsDir.host() / "no-such-program");
  ShowReadMe(GetParam().document, ProgramDirectory(), dialogs);

  ASSERT_EQ(dialogs.shown.size(), 2u);
  for (const auto& message : dialogs.shown) {
    EXPECT_EQ(message.text, notFound);
    EXPECT_EQ(message.style, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(message.title, "Kavelto");
  }
  EXPECT_TRUE(recorder.Starts().empty());
}

TEST_P(ReadMeTest, AProgramThatCannotRunGivesTheErrorMessage) {
  // Marked as a program, but the system cannot run it.
  const fs::path notAProgram = windowsDir.file("not-a-program");
  // These bytes form neither a known program format nor a script line, so the system refuses to
  // run the file.
  std::ofstream(notAProgram) << "\x01\x02 text";
  // Grants the right to execute, so the start fails on the content of the file and not on its
  // permissions.
  fs::permissions(notAProgram, fs::perms::owner_all);
  MapProgramsTo(notAProgram);
  PutDocument();
  dialogs.answers = {Answer::Ok};

  ShowReadMe(GetParam().document, ProgramDirectory(), dialogs);

  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text,
            std::string("Error 11 : Not a program that can be run\r\n") + GetParam().retrieveFailed);
  EXPECT_EQ(dialogs.shown[0].style, MB_OK);
}

// The last argument names each run, giving Write and Notepad at the end of the test name in place
// of a plain index.
INSTANTIATE_TEST_SUITE_P(Documents, ReadMeTest, ::testing::ValuesIn(kDocuments), [](const auto& info) {
  return info.param.document == ReadMe::InWrite ? "Write" : "Notepad";
});

// The build puts the documents beside the programs it makes, the tests included.
TEST(ShippedReadMeTest, TheDocumentsLieBesideTheProgram) {
  TempWindowsDir windowsDir;
  RecorderLog recorder;
  ScriptedDialogs dialogs;
  std::ofstream(windowsDir.file("hostprog.ini")) << "[Programs]\nwrite.exe=" << RecorderPath().string()
                                                 << "\nnotepad.exe=" << RecorderPath().string() << "\n";

  ShowReadMe(ReadMe::InWrite, platform::ExecutableDirectory(), dialogs);
  ShowReadMe(ReadMe::InNotepad, platform::ExecutableDirectory(), dialogs);

  EXPECT_TRUE(dialogs.shown.empty());
  const auto starts = recorder.WaitForStarts(2);
  ASSERT_EQ(starts.size(), 2u);
  // On Linux this link leads to the running test program. The expected folder is thus found
  // independently of ExecutableDirectory, which is the function that supplied the folder above.
  const fs::path folder = fs::canonical("/proc/self/exe").parent_path();
  EXPECT_EQ(starts[0].args, std::vector<std::string>{(folder / "Kavelto.wri").string()});
  EXPECT_EQ(starts[1].args, std::vector<std::string>{(folder / "Kavelto.txt").string()});
}

TEST(ReadMePathTest, OneBackslashBetweenTheDirectoryAndTheName) {
  // A root already ends in a backslash and must not get a second one, while the folder in the next
  // check gets the one it lacks.
  EXPECT_EQ(ReadMePath(ReadMe::InWrite, "C:\\"), "C:\\Kavelto.wri");
  EXPECT_EQ(ReadMePath(ReadMe::InNotepad, "C:\\opt\\kavelto"), "C:\\opt\\kavelto\\Kavelto.txt");
}

}  // namespace
}  // namespace kavelto
