// The icon of the selected entry in AppIcon: a program's own, or that of the
// program WIN.INI associates with a document; kept when there is no association.

#include <QImage>
#include <QLabel>

#include "app/launch/program_to_start.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"
#include "platform/system/windows_directory.h"
#include "tests/support/icon_fixtures.h"
#include "tests/ui/main_screen/main_screen_fixture.h"

namespace kavelto::testing {
namespace {

constexpr QRgb kProgramColour = 0xFF336699;
constexpr QRgb kViewerColour = 0xFF993366;

class MainScreenIconTest : public MainScreenTest {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    std::ofstream(windowsDir.file(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return platform::HostPathToDos(windowsDir.file(name).string());
  }

  // The colour AppIcon shows, or 0 when it shows nothing.
  QRgb Shown() const {
    const QPixmap icon = window.controls.AppIcon->pixmap();
    return icon.isNull() ? 0 : icon.toImage().pixel(5, 5);
  }

  void Click(ListColumn* column, int row) {
    QTest::mouseClick(column->viewport(), Qt::LeftButton, {}, RowCentre(column, row));
  }
};

// The icon is that of what the row's command line starts, by the rule the run
// starts it by: a program by the extension of its file name, a document by its
// association.
TEST_F(MainScreenIconTest, SelectingARowShowsTheIconOfWhatItStarts) {
  const std::string program =
      Write("tool.exe", PeFileWithIcons({{1, {{32, 32, 32, SolidIconImage(32, 32, kProgramColour)}}}}));
  const std::string viewer =
      Write("viewer.ico", IconFile({{32, 32, 32, SolidIconImage(32, 32, kViewerColour)}}));
  const std::string bare = Write("bare.exe", PeFileWithIcons({}));
  const std::string spaced =
      Write("my tool.exe", PeFileWithIcons({{1, {{32, 32, 32, SolidIconImage(32, 32, kProgramColour)}}}}));
  std::filesystem::create_directories(windowsDir.file("my.dir"));
  const std::string dotted = Write(
      "my.dir/tool.exe", PeFileWithIcons({{1, {{32, 32, 32, SolidIconImage(32, 32, kProgramColour)}}}}));
  WriteWindowsFile("win.ini", "[Extensions]\r\ntxt=" + viewer + " ^.txt\r\n");
  state.WindowsDirectory = platform::GetWindowsDirectory();
  ShowEntries({{"Tool", platform::LCase(program) + " c:\\docs\\x.txt", "On", "Max", ""},
               {"Letter", "c:\\docs\\letter.txt", "On", "Max", ""},
               {"Archive", "c:\\docs\\old.zzz", "On", "Max", ""},
               {"Bare", platform::LCase(bare), "On", "Max", ""},
               {"Spaced", "\"" + spaced + "\" c:\\docs\\x.txt", "On", "Max", ""},
               {"Named without ending", "notepad c:\\docs\\letter.txt", "On", "Max", ""},
               {"Dotted folder", dotted, "On", "Max", ""}});

  Click(window.controls.List2, 0);
  EXPECT_EQ(window.controls.List4->currentRow(), 0);
  EXPECT_EQ(Shown(), kProgramColour) << "the program's, whatever its arguments";
  Click(window.controls.List1, 1);
  EXPECT_EQ(Shown(), kViewerColour);
  // No association for .zzz: the icon stays.
  QTest::keyClick(window.controls.List3, Qt::Key_Down);
  EXPECT_EQ(state.list.selectedRow, 2);
  EXPECT_EQ(Shown(), kViewerColour);
  // A program without an icon: the picture is cleared.
  Click(window.controls.List4, 3);
  EXPECT_EQ(Shown(), 0u);
  // A quoted program with blanks shows its own icon, whatever its arguments.
  Click(window.controls.List1, 4);
  EXPECT_EQ(Shown(), kProgramColour);
  // "notepad" has no extension: a document the run finds no program for, so
  // the icon stays, though the line ends in .txt.
  Click(window.controls.List4, 3);
  Click(window.controls.List1, 5);
  EXPECT_EQ(Shown(), 0u);
  Click(window.controls.List1, 6);
  EXPECT_EQ(Shown(), kProgramColour) << "a dot in the folder counts for nothing";
}

// A run selects the entries in turn through the launch view, with what each
// starts: it shows each program's icon and looks each program up once, while a
// click looks afresh.
TEST_F(MainScreenIconTest, ARunLooksEachProgramsIconUpOnceAndAClickLooksAfresh) {
  const auto tool = [](QRgb colour) {
    return PeFileWithIcons({{1, {{32, 32, 32, SolidIconImage(32, 32, colour)}}}});
  };
  const std::string program = Write("tool.exe", tool(kProgramColour));
  const std::string other = Write("other.exe", tool(kViewerColour));
  ShowEntries({{"Tool", platform::LCase(program), "On", "Max", ""},
               {"Other", platform::LCase(other), "On", "Max", ""},
               {"Tool again", platform::LCase(program), "On", "Max", ""}});

  const auto startsAt = [this](int row) {
    return WhatStarts(state.WindowsDirectory, state.list.entries[row].ProgramPath);
  };
  window.LaunchPort().SelectListRow(0, startsAt(0));
  EXPECT_EQ(Shown(), kProgramColour);
  Write("tool.exe", tool(kViewerColour));
  window.LaunchPort().SelectListRow(1, startsAt(1));
  EXPECT_EQ(window.controls.List1->currentRow(), 1);
  EXPECT_EQ(Shown(), kViewerColour);
  window.LaunchPort().SelectListRow(2, startsAt(2));
  EXPECT_EQ(window.controls.List4->currentRow(), 2);
  EXPECT_EQ(Shown(), kProgramColour) << "the run's first look at tool.exe";
  Click(window.controls.List1, 0);
  EXPECT_EQ(Shown(), kViewerColour) << "a click reads the program as it is now";
}

}  // namespace
}  // namespace kavelto::testing
