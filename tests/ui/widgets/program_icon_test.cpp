// The icon of a program: from a Windows program or icon file, or, for a host
// program, from its desktop entry; nothing when there is none.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <QImage>
#include <QLabel>
#include <filesystem>
#include <fstream>

#include "app/ui/widgets/program_icon.h"
#include "platform/dos/dos_paths.h"
#include "tests/support/icon_fixtures.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;

// Opaque, with red 33h, green 66h and blue 99h; as the three differ, swapped channels would show
// up in the pixel checks.
constexpr QRgb kColour = 0xFF336699;

class ProgramIconTest : public ::testing::Test {
 protected:
  // The unnamed stream is closed at the end of its statement, so all bytes are in the file before
  // its DOS path is handed back.
  std::string Write(const std::string& name, const Bytes& bytes) {
    const fs::path file = folder.file(name);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return platform::HostPathToDos(file.string());
  }

  TempWindowsDir folder;
  const Bytes image = SolidIconImage(32, 32, kColour);
};

TEST_F(ProgramIconTest, WindowsProgramsAndIconFilesShowTheirFirstIcon) {
  const std::string program = Write("tool.exe", PeFileWithIcons({{1, {{32, 32, 32, image}}}}));
  // The black 16 by 16 image stands first in the file; the size and colour checks below hold only
  // if the 32 by 32 one is taken.
  const std::string iconFile =
      Write("app.ico", IconFile({{16, 16, 32, SolidIconImage(16, 16, 0xFF000000)}, {32, 32, 32, image}}));
  for (const std::string& file : {program, iconFile}) {
    const QPixmap icon = ProgramIcon(file);
    ASSERT_FALSE(icon.isNull()) << file;
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(icon.toImage().pixel(5, 5), kColour);
  }
}

TEST_F(ProgramIconTest, AFileWithoutIconClearsThePictureBox) {
  const std::string text = Write("readme.txt", Bytes{'t', 'e', 'x', 't'});
  const std::string bare = Write("bare.exe", PeFileWithIcons({}));
  QLabel box;
  // In turn a file of another kind, a program with no icons, a path where no file exists, and an
  // empty path.
  for (const std::string& file : {text, bare, text + "x", std::string()}) {
    // The box gets a picture before each round, so an empty one afterwards shows that the call
    // cleared it.
    box.setPixmap(QPixmap(8, 8));
    ShowProgramIcon(box, file);
    EXPECT_TRUE(box.pixmap().isNull()) << file;
  }
  ShowProgramIcon(box, Write("app.ico", IconFile({{32, 32, 32, image}})));
  EXPECT_FALSE(box.pixmap().isNull());
}

TEST_F(ProgramIconTest, AHostProgramShowsTheIconOfItsDesktopEntry) {
  const fs::path bin = folder.host() / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "kavelto-sample") << "#!/bin/sh\n";
  // Gives the script its execute permission, which a program looked up along PATH needs.
  fs::permissions(bin / "kavelto-sample", fs::perms::owner_all);
  QImage picture(24, 24, QImage::Format_ARGB32);
  picture.fill(kColour);
  const fs::path png = folder.host() / "sample.png";
  ASSERT_TRUE(picture.save(QString::fromStdString(png.string())));
  fs::create_directories(folder.host() / "data/applications");
  // Exec holds the bare program name followed by a field code, so the entry has to be matched by
  // its program and not by the whole line. Icon is an absolute path, which needs no icon theme.
  std::ofstream(folder.host() / "data/applications/sample.desktop")
      << "[Desktop Entry]\nExec=kavelto-sample %f\nIcon=" << png.string() << "\n";

  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", bin.c_str(), 1);
  setenv("XDG_DATA_HOME", (folder.host() / "data").c_str(), 1);
  // The folder "none" is never created, so desktop entries installed on the host cannot affect the
  // result.
  setenv("XDG_DATA_DIRS", (folder.host() / "none").c_str(), 1);
  const QPixmap icon = ProgramIcon("kavelto-sample");
  const QPixmap none = ProgramIcon("kavelto-absent");
  // The environment is put back before the assertions, because a failing ASSERT leaves the test at
  // once and would skip these lines.
  setenv("PATH", oldPath.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_DATA_DIRS");

  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.toImage().pixel(5, 5), kColour);
  EXPECT_TRUE(none.isNull());
}

}  // namespace
}  // namespace kavelto::testing
