// The program itself on a headless X11 desktop, started as the protected shell:
// the password prompt comes before anything else, a wrong entry is answered
// with Retry, and the right password starts the saved shell minimized. Keys
// reach the windows through XTest, as a user's would.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/security/own_program_path.h"
#include "app/security/password_record.h"
#include "platform/dos/dos_paths.h"
#include "platform/session/session_shell_mark.h"
#include "tests/support/desktop_user.h"
#include "tests/support/file_bytes.h"
#include "tests/support/recorder_log.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/xvfb_desktop.h"

namespace kavelto::testing {
namespace {

constexpr char kPassword[] = "letmein";

class ProtectedStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbDesktop::Available()) GTEST_SKIP() << "Xvfb is not installed";
    desktop_.emplace();
    windows_.emplace();
  }
  void TearDown() override {
    if (kavelto_ > 0) {
      kill(kavelto_, SIGKILL);
      waitpid(kavelto_, nullptr, 0);
    }
  }

  // The program's path as the takeover writes it, with the saved shell a test
  // window that logs being mapped and iconified.
  void ProtectWith(std::string_view password) {
    const std::string testWindow = platform::HostPathToDos(BuiltProgramPath("test-window").string()) + ".exe";
    WriteFileBytes(windows_->file("system.ini"),
                   "[boot]\r\nshell=" + ProgramPathOf(BuiltProgramPath("kavelto").string()) +
                       "\r\nsystemshell=" + testWindow + " Desktop " +
                       platform::HostPathToDos(ShellLog().string()) + "\r\n");
    WriteFileBytes(windows_->file("win.ini"),
                   "[Trellon]\r\nSecurity=Enabled\r\nSecurity2=" + *WrittenFormOf(password) + "\r\n");
  }
  std::filesystem::path ShellLog() const { return windows_->file("shell.log"); }
  std::string ShellLogText() const { return ReadFileBytes(ShellLog()).value_or(""); }

  // As kavelto-session starts the shell, with its mark.
  void StartProgram() {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv(platform::kSessionShellVariable, ProgramPathOf(BuiltProgramPath("kavelto").string()).c_str(), 1);
    kavelto_ = SpawnWithErrorsTo({BuiltProgramPath("kavelto").string()}, windows_->file("stderr.txt"));
    unsetenv(platform::kSessionShellVariable);
    ASSERT_GT(kavelto_, 0);
  }

  // Whether the text appears in a file of the Windows directory (the program's
  // standard error among them) or in the program's arguments.
  bool Leaked(std::string_view text) const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(windows_->host()))
      if (entry.is_regular_file() && ReadFileBytes(entry.path())->find(text) != std::string::npos)
        return true;
    const auto arguments = ReadFileBytes("/proc/" + std::to_string(kavelto_) + "/cmdline");
    return arguments && arguments->find(text) != std::string::npos;
  }

  std::optional<XvfbDesktop> desktop_;
  std::optional<TempWindowsDir> windows_;
  pid_t kavelto_ = -1;
};

TEST_F(ProtectedStartTest, ThePromptComesFirstAndTheRightPasswordStartsTheSavedShellMinimized) {
  ProtectWith(kPassword);
  StartProgram();
  DesktopUser user;
  ASSERT_TRUE(user.WaitForActive("Security"));
  EXPECT_FALSE(AProcessHasArgument(ShellLog().string())) << "the saved shell started before the password";

  user.Type("letmeout");
  user.Press(kReturnKey);
  ASSERT_TRUE(user.WaitForActive("Kavelto")) << "the wrong-password message";
  user.Press(kReturnKey);  // Retry
  ASSERT_TRUE(user.WaitForActive("Security"));
  EXPECT_EQ(ShellLogText(), "");
  for (int i = 0; i < 8; ++i) user.Press(kBackSpaceKey);
  user.Type(kPassword);
  user.Press(kReturnKey);

  EXPECT_TRUE(WaitUntil([&] { return ShellLogText().find("iconic") != std::string::npos; }))
      << ShellLogText();
  EXPECT_TRUE(WaitUntil([&] { return !user.IsShown("Security"); }));
  EXPECT_FALSE(Leaked(kPassword));
}

}  // namespace
}  // namespace kavelto::testing
