// Entries taken over from the desktop's autostart folder start as the desktop
// would have started them: the recorder stands for each program.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/launch/launch_engine.h"
#include "app/startlist/desktop_import.h"
#include "platform/system/end_program.h"
#include "platform/system/windows_directory.h"
#include "tests/launch/recording_launch_view.h"
#include "tests/support/recorder_log.h"
#include "tests/support/scoped_dos_directory.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"

namespace fs = std::filesystem;

namespace kavelto {
namespace {

// Thrown by the end-of-program handler, so that ending the program unwinds to the test instead of
// ending the test process.
struct ProgramEnded {};

class ImportedEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.WindowsDirectory = platform::GetWindowsDirectory();
    platform::SetEndProgramHandler([](int) { throw ProgramEnded{}; });
    fs::create_directories(windows_.file("My Programs"));
    fs::create_directories(windows_.file("bin"));
    fs::create_directories(windows_.file("work"));
    fs::create_symlink(testing::RecorderPath(), windows_.file("My Programs/rec"));
    fs::create_symlink(testing::RecorderPath(), windows_.file("bin/rec-on-path"));
    fs::create_symlink(testing::RecorderPath(), windows_.file("bin/rec.v2"));
    // A host program of the name the host-program table gives to another.
    fs::create_symlink(testing::RecorderPath(), windows_.file("bin/notepad"));
    fs::create_directories(windows_.file("home"));
    const char* path = std::getenv("PATH");
    previousPath_ = path ? path : "";
    setenv("PATH", (windows_.file("bin").string() + ":" + previousPath_).c_str(), 1);
    setenv("XDG_CONFIG_HOME", windows_.file("config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", windows_.file("etc-xdg").c_str(), 1);
    previousHome_ = std::getenv("HOME");
    setenv("HOME", windows_.file("home").c_str(), 1);
  }
  void TearDown() override {
    platform::SetEndProgramHandler({});
    setenv("PATH", previousPath_.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CONFIG_DIRS");
    setenv("HOME", previousHome_.c_str(), 1);
  }

  // Writes one autostart file below the folder that XDG_CONFIG_DIRS names. keys is appended as it
  // stands, so it must bring its own line ends.
  void Entry(const std::string& fileName, const std::string& keys) {
    const fs::path file = windows_.file("etc-xdg/autostart") / fileName;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "[Desktop Entry]\nType=Application\nName=" << fileName << "\n" << keys;
  }

  testing::TempWindowsDir windows_;
  testing::RecorderLog log_;
  testing::ScopedDosDirectory dosDirectory_;
  std::string previousPath_, previousHome_;
  ProgramState state_;
  testing::RecordingLaunchView view_;
  testing::ScriptedDialogs dialogs_;
  testing::RecordingDesktop desktop_;
};

TEST_F(ImportedEntries, StartWithTheirArgumentsAndFolder) {
  const std::string recorder = testing::RecorderPath().string();
  Entry("1.desktop",
        "Exec=" + recorder + " first \"two words\" %U\nPath=" + windows_.file("work").string() + "\n");
  Entry("2.desktop", "Exec=\"" + windows_.file("My Programs/rec").string() + "\" second\n");
  Entry("3.desktop", "Exec=rec-on-path third --file=%f 100%%\n");
  Entry("4.desktop", "Exec=rec.v2 fourth\n");
  Entry("5.desktop", "Exec=env KAVELTO_IMPORTED=1 " + recorder + " fifth\n");
  Entry("6.desktop", "Exec=notepad 'C:\\\\windows\\\\command\\\\start.exe' /Unix %c\n");
  std::ofstream(windows_.file("hostprog.ini")) << "[Programs]\nnotepad.exe=kavelto-test-no-such-opener\n";

  const DesktopStartup startup = ReadDesktopStartup();
  ASSERT_EQ(startup.entries.size(), 6u);
  AddImportedEntries(state_, startup.entries);
  state_.ConfigChanged = 0;  // no question about saving before the run
  LaunchEngine engine(state_, view_, dialogs_, desktop_);
  EXPECT_THROW(engine.RunStartupList(), ProgramEnded);

  const auto starts = log_.WaitForStarts(6);
  ASSERT_EQ(starts.size(), 6u) << "dialogs shown: " << dialogs_.shown.size();
  const std::vector<std::vector<std::string>> args{{"first", "two words"},
                                                   {"second"},
                                                   {"third", "--file=", "100%"},
                                                   {"fourth"},
                                                   {"fifth"},
                                                   {"C:\\windows\\command\\start.exe", "/Unix", "6.desktop"}};
  for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(starts[i].args, args[i]) << i;
  EXPECT_EQ(fs::path(starts[0].cwd), fs::canonical(windows_.file("work")));
  // Without Path each runs in the home folder, not where the one before it ran.
  for (std::size_t i = 1; i < starts.size(); ++i)
    EXPECT_EQ(fs::path(starts[i].cwd), fs::canonical(windows_.file("home"))) << i;
  EXPECT_TRUE(dialogs_.shown.empty());
}

}  // namespace
}  // namespace kavelto
