// The Write stand-in's window, and the program starting LibreOffice's Writer
// instead when that is installed.

#include "app/ui/write_viewer/write_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <QTextBlock>
#include <QTextEdit>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "docs/write_file.h"
#include "tests/support/recorder_log.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto::write_viewer {
namespace {

using writefile::ParagraphStyle;

TEST(WriteViewer, ShowsTheDocumentReadOnlyUnderItsName) {
  testing::TempWindowsDir folder;
  const auto file = folder.file("Guide.wri");
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // viewer opens it.
  std::ofstream(file, std::ios::binary) << writefile::WriteFileBytes(
      {{ParagraphStyle::Title, "Kavelto"}, {ParagraphStyle::Body, "Starts your programs."}});
  WriteViewer viewer;
  viewer.Open(file.string());
  EXPECT_EQ(viewer.windowTitle(), "Guide.wri - Write");
  EXPECT_TRUE(viewer.Page->isReadOnly());
  EXPECT_EQ(viewer.Page->toPlainText(), "Kavelto\nStarts your programs.");
  const QTextBlock title = viewer.Page->document()->firstBlock();
  // The alignment value can carry vertical flags too; the mask leaves only the horizontal part to
  // compare.
  EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(title.begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

TEST(WriteViewer, SaysWhenTheFileCannotBeRead) {
  WriteViewer viewer;
  // The window title takes just the last part of the path, while the message on the page names it
  // in full with the system's reason.
  viewer.Open("/no/such/file.wri");
  EXPECT_EQ(viewer.windowTitle(), "file.wri - Write");
  EXPECT_EQ(viewer.Page->toPlainText(), "Cannot open /no/such/file.wri: No such file or directory");
}

// Only a regular file is read: a FIFO does not hold the window up waiting for a
// writer, and /dev/zero is not read until memory runs out.
TEST(WriteViewer, SaysWhenTheFileIsNoRegularFile) {
  testing::TempWindowsDir folder;
  const std::string fifo = folder.file("fifo.wri").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    WriteViewer viewer;
    viewer.Open(path);
    EXPECT_EQ(viewer.Page->toPlainText().toStdString(), "Cannot open " + path + ": Invalid argument");
  }
}

// With Writer installed, kavelto-write hands the document to it.
TEST(KaveltoWrite, StartsLibreOfficeWriterWhenItIsInstalled) {
  testing::TempWindowsDir folder;
  const auto writer = folder.file("lowriter");
  const auto record = folder.file("writer-args");
  // A script takes Writer's place: it writes its arguments to the record file and ends.
  std::ofstream(writer) << "#!/bin/sh\necho \"$@\" > '" << record.string() << "'\n";
  std::filesystem::permissions(writer, std::filesystem::perms::owner_all);
  // The temporary folder comes first on PATH, so the script is found before a Writer installed on
  // the host. The variable is unset so that a value in the tester's environment cannot change the
  // outcome.
  const std::string command = "env -u KAVELTO_WRITE_OWN_VIEWER PATH='" + folder.host().string() +
                              ":/usr/bin:/bin' '" + testing::BuiltProgramPath("kavelto-write").string() +
                              "' /tmp/Guide.wri";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(record);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  // The path must arrive as the only argument. The document need not exist, as the script never
  // opens it.
  EXPECT_EQ(line, "/tmp/Guide.wri");
}

}  // namespace
}  // namespace kavelto::write_viewer
