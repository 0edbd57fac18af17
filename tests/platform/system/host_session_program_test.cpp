// The host-program table of a fresh Windows directory gives Program Manager the
// first of the host's session programs, and the session a reboot row.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/exec/host_programs.h"
#include "platform/session/reboot_row.h"
#include "platform/system/host_programs_file.h"
#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;

// A PATH of one folder of the test's own, holding the given programs.
class HostSessionProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, because the setenv below may invalidate the pointer getenv returns.
    previousPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    fs::create_directories(bin_);
    // Replaces PATH instead of extending it: session programs installed on the machine running the
    // tests would otherwise be found too.
    setenv("PATH", bin_.c_str(), 1);
  }
  void TearDown() override { setenv("PATH", previousPath_.c_str(), 1); }
  void Install(const std::vector<std::string>& programs) {
    for (const auto& name : programs) {
      // The temporary stream closes at the end of the statement, so the script is complete before
      // anything can run it.
      std::ofstream(bin_ / name) << "#!/bin/sh\n";
      fs::permissions(bin_ / name, fs::perms::owner_all);
    }
  }

  kavelto::testing::TempWindowsDir windows_;
  // Built from windows_, which therefore has to stay declared above it: members are initialised in
  // the order of their declaration.
  fs::path bin_ = windows_.file("bin");
  std::string previousPath_;
};

// The order of preference is the platform's own, not that of installation: xterm is installed
// first in four rows, yet wins only where it stands alone.
TEST_F(HostSessionProgramTest, TheFirstSessionProgramTheHostHasIsChosen) {
  const struct {
    std::vector<std::string> installed;
    std::string chosen;
  } cases[] = {
      {{}, ""},
      {{"xterm"}, "xterm"},
      {{"xterm", "openbox-session"}, "openbox-session"},
      {{"xterm", "openbox-session", "xfce4-session"}, "xfce4-session"},
      {{"xterm", "xfce4-session", "gnome-session", "x-session-manager"}, "x-session-manager"},
  };
  for (const auto& row : cases) {
    // Empties the folder, so a program left over from the row before cannot be chosen in this one.
    fs::remove_all(bin_);
    fs::create_directories(bin_);
    Install(row.installed);
    EXPECT_EQ(platform::FirstHostSessionProgram(), row.chosen) << row.installed.size();
  }
}

// X session programs do not count here: the first row has two of them and still expects an empty
// name. In the last row sway wins over labwc, although labwc was installed first.
TEST_F(HostSessionProgramTest, AWaylandLoginTakesTheFirstCompositorWhoseWindowsCanBeAskedToClose) {
  const struct {
    std::vector<std::string> installed;
    std::string chosen;
  } cases[] = {
      {{"xfce4-session", "x-session-manager"}, ""},
      {{"labwc"}, "labwc"},
      {{"labwc", "sway", "x-session-manager"}, "sway"},
  };
  for (const auto& row : cases) {
    fs::remove_all(bin_);
    fs::create_directories(bin_);
    Install(row.installed);
    EXPECT_EQ(platform::FirstHostWaylandSessionProgram(), row.chosen) << row.installed.size();
  }
}

// Debian's x-session-manager when kavelto-session is the default session: a
// link to the alternative, a link from it to the program.
TEST_F(HostSessionProgramTest, ASessionProgramThatIsKaveltoSessionIsPassedOver) {
  // Gives the search something to fall back on, so that passing over the link shows as "xterm" and
  // not as an empty answer.
  Install({"xterm"});
  const fs::path program = windows_.file("lib/kavelto-session");
  fs::create_directories(program.parent_path());
  fs::create_directories(windows_.file("alternatives"));
  std::ofstream(program) << "#!/bin/sh\n";
  fs::permissions(program, fs::perms::owner_all);
  fs::create_symlink(program, windows_.file("alternatives/x-session-manager"));
  // Two links lie between the PATH and the program, and both are called x-session-manager.
  // Following only one of them would not reveal the name kavelto-session; the whole chain has to
  // be resolved.
  fs::create_symlink(windows_.file("alternatives/x-session-manager"), bin_ / "x-session-manager");

  EXPECT_EQ(platform::FirstHostSessionProgram(), "xterm");
  EXPECT_EQ(platform::HostProgramFor("progman.exe"), std::vector<std::string>{"xterm"});
}

// No hostprog.ini is written by this test, so both answers are defaults: Program Manager gets the
// better of the two installed programs, and the reboot command comes already split into program
// and argument.
TEST_F(HostSessionProgramTest, AFreshTableMapsProgramManagerAndHasTheRebootRow) {
  Install({"xterm", "openbox-session"});
  EXPECT_EQ(platform::HostProgramFor("progman.exe"), std::vector<std::string>{"openbox-session"});
  const std::vector<std::string> reboot{"systemctl", "reboot"};
  EXPECT_EQ(platform::RebootCommand(), reboot);
}

// Nothing is installed, so bin_ is empty. The answer must be an empty vector, not one that holds
// an empty program name.
TEST_F(HostSessionProgramTest, WithoutASessionProgramProgramManagerIsLeftToThePath) {
  EXPECT_TRUE(platform::HostProgramFor("progman.exe").empty());
}

TEST_F(HostSessionProgramTest, TheRebootRowRunsAsTheUserSetIt) {
  const fs::path marker = windows_.file("rebooted");
  Install({"fake-reboot"});
  // The script leaves its first argument in the marker file. It needs nothing from the narrowed
  // PATH, since echo is built into the shell and /bin/sh is named in full.
  std::ofstream(bin_ / "fake-reboot") << "#!/bin/sh\necho \"$1\" > '" << marker.string() << "'\n";
  std::ofstream(windows_.file("hostprog.ini")) << "[Session]\r\nreboot=fake-reboot now\r\n";
  // An empty string means success. The marker is read right after this call, so RunRebootRow must
  // not return before the command has ended.
  EXPECT_EQ(platform::RunRebootRow(), "");
  std::ifstream written(marker);
  std::string argument;
  written >> argument;
  EXPECT_EQ(argument, "now");
}

TEST_F(HostSessionProgramTest, ARebootRowIsCheckedBeforeItIsNeeded) {
  Install({"fake-reboot"});
  const fs::path notAProgram = windows_.file("not-a-program");
  // Written without Install, so it lacks the execute bit: the file exists but may not be run,
  // which gives "Permission denied" instead of "No such file or directory".
  std::ofstream(notAProgram) << "#!/bin/sh\n";
  // An empty row falls back to "systemctl reboot", which the narrowed PATH does not hold, hence
  // its message. The Windows directory itself is a row as well: a folder exists but cannot be
  // executed.
  const struct {
    std::string row;
    std::string problem;
  } cases[] = {
      {"fake-reboot now", ""},
      {"", "The reboot command \"systemctl reboot\" cannot start: No such file or directory"},
      {"no-such-reboot -f",
       "The reboot command \"no-such-reboot -f\" cannot start: No such file or directory"},
      {notAProgram.string(),
       "The reboot command \"" + notAProgram.string() + "\" cannot start: Permission denied"},
      {windows_.host().string(),
       "The reboot command \"" + windows_.host().string() + "\" cannot start: Permission denied"},
      {"/no/such/reboot", "The reboot command \"/no/such/reboot\" cannot start: No such file or directory"},
  };
  for (const auto& row : cases) {
    // Opening the stream truncates the file, so each row replaces the one before, and the check
    // has to read the table anew.
    std::ofstream(windows_.file("hostprog.ini")) << "[Session]\r\nreboot=" << row.row << "\r\n";
    EXPECT_EQ(platform::RebootRowProblem(), row.problem) << row.row;
  }
}

// Two kinds of failure need different words: a command that ran and returned non-zero is reported
// with its exit status, here 4, and one that never started with the system's reason.
TEST_F(HostSessionProgramTest, ARebootRowThatFailsSaysHow) {
  Install({"refusing-reboot"});
  std::ofstream(bin_ / "refusing-reboot") << "#!/bin/sh\nexit 4\n";
  const struct {
    std::string row;
    std::string failure;
  } cases[] = {
      {"refusing-reboot", "The reboot command \"refusing-reboot\" ended with exit status 4."},
      {"no-such-reboot -f",
       "The reboot command \"no-such-reboot -f\" cannot start: No such file or directory"},
  };
  for (const auto& row : cases) {
    std::ofstream(windows_.file("hostprog.ini")) << "[Session]\r\nreboot=" << row.row << "\r\n";
    EXPECT_EQ(platform::RunRebootRow(), row.failure);
  }
}

}  // namespace
