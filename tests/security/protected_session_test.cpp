// Protection through a whole session of kavelto-session on a headless desktop,
// with keys typed through XTest as a user types them: protection switched on and
// a password defined from the main window (in either order), a restart through
// the exit dialog that brings the prompt before anything else and the saved
// shell minimized after the right password, and a second restart whose four
// wrong entries end the session; a Kavelto the user starts in a protected
// session, which gates only itself; and a protected session whose shell cannot
// start, which ends instead of starting the desktop.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include "app/security/own_program_path.h"
#include "app/security/password_record.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"
#include "platform/profile/profile.h"
#include "tests/support/desktop_user.h"
#include "tests/support/file_bytes.h"
#include "tests/support/recorder_log.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/xvfb_desktop.h"

namespace kavelto::testing {
namespace {

using namespace std::chrono_literals;

constexpr char kPassword[] = "letmein";

// Shutdo&wn ..., &Restart Windows, &Ok.
void RestartThroughTheExitDialog(DesktopUser& user, const std::string& mainWindow) {
  ASSERT_TRUE(user.Choose(mainWindow, 'w', 0, "Shutdown"));
  user.Alt('r');
  user.Alt('o');
}

// Four wrong entries at the prompt: Retry after the first three, OK after the fourth.
void EnterFourWrongPasswords(DesktopUser& user) {
  for (int entry = 1; entry <= 4; ++entry) {
    user.Type("x");
    user.Press(kReturnKey);
    ASSERT_TRUE(user.WaitForActive("Kavelto")) << "wrong entry " << entry;
    user.Press(kReturnKey);  // Retry three times, then OK
    // The prompt takes no keys while the box is up, and it may still be up
    // once the prompt has been made the active window again.
    ASSERT_TRUE(WaitUntil([&] { return !user.IsShown("Kavelto"); })) << "the box after entry " << entry;
    if (entry < 4) {
      ASSERT_TRUE(user.WaitForActive("Security")) << entry;
    }
  }
}

class ProtectedSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbDesktop::Available()) GTEST_SKIP() << "Xvfb is not installed";
    desktop_.emplace();
    windows_.emplace();
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("ICEAUTHORITY", windows_->file("iceauthority").c_str(), 1);
    unsetenv("SESSION_MANAGER");
  }
  void TearDown() override {
    for (const pid_t child : {kavelto_, session_})
      if (child > 0 && kill(child, SIGKILL) == 0) waitpid(child, nullptr, 0);
    unsetenv("SESSION_MANAGER");
    unsetenv("ICEAUTHORITY");
  }

  std::filesystem::path File(const std::string& name) const { return windows_->file(name); }
  std::string Dos(const std::filesystem::path& host) const { return platform::HostPathToDos(host.string()); }
  std::string Text(const std::string& name) const { return ReadFileBytes(File(name)).value_or(""); }
  static std::size_t Count(const std::string& text, std::string_view line) {
    std::size_t count = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
  }

  // The user's desktop before protection: a script that tells the test the
  // session's address and becomes a test window logging to desktop.log.
  void InstallDesktopShell() {
    WriteFileBytes(File("desktop.bat"), "echo \"$SESSION_MANAGER\" > \"" + File("manager.tmp").string() +
                                            "\"\n" + "mv \"" + File("manager.tmp").string() + "\" \"" +
                                            File("manager").string() + "\"\n" + "exec \"" +
                                            BuiltProgramPath("test-window").string() + "\" Desktop \"" +
                                            File("desktop.log").string() + "\"\n");
    WriteFileBytes(File("system.ini"), "[boot]\r\nshell=" + Dos(File("desktop.bat")) + "\r\n");
  }

  // The state protection leaves: the program is the shell, the desktop kept.
  void ProtectWith(std::string_view password) {
    WriteFileBytes(File("system.ini"),
                   "[boot]\r\nshell=" + ProgramPathOf(BuiltProgramPath("kavelto").string()) +
                       "\r\nsystemshell=" + Dos(File("desktop.bat")) + "\r\n");
    WriteFileBytes(File("win.ini"),
                   "[Trellon]\r\nSecurity=Enabled\r\nSecurity2=" + *WrittenFormOf(password) + "\r\n");
  }
  // Waits for the session's address, as the desktop shell wrote it, and takes it on.
  void JoinSession() {
    ASSERT_TRUE(WaitUntil([&] { return !Text("manager").empty(); })) << Text("errors.log");
    std::string manager = Text("manager");
    manager.pop_back();
    setenv("SESSION_MANAGER", manager.c_str(), 1);
  }
  std::string MainWindow() const { return "Kavelto - " + platform::LCase(Dos(File("default.stp"))); }

  void StartSession() {
    session_ = SpawnWithErrorsTo({BuiltProgramPath("kavelto-session").string(), "--grace-ms=500"},
                                 File("errors.log"));
  }
  // No file of the Windows directory (the logs among them) and no process's
  // arguments hold the text.
  bool Leaked(std::string_view text) const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(windows_->host()))
      if (entry.is_regular_file() && ReadFileBytes(entry.path())->find(text) != std::string::npos)
        return true;
    for (const auto& process : std::filesystem::directory_iterator("/proc")) {
      const auto arguments = ReadFileBytes(process.path() / "cmdline");
      if (arguments && arguments->find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Whether a Kavelto of this test's sessions runs: the program, with the
  // test's Windows directory.
  bool KaveltoRuns() const {
    const std::string program = BuiltProgramPath("kavelto").string();
    const std::string windows = "KAVELTO_WINDIR=" + windows_->host().string() + '\0';
    for (const auto& process : std::filesystem::directory_iterator("/proc")) {
      std::error_code error;
      if (std::filesystem::read_symlink(process.path() / "exe", error) != program) continue;
      if (ReadFileBytes(process.path() / "environ").value_or("").find(windows) != std::string::npos)
        return true;
    }
    return false;
  }

  std::optional<XvfbDesktop> desktop_;
  std::optional<TempWindowsDir> windows_;
  pid_t session_ = -1;
  pid_t kavelto_ = -1;
};

TEST_F(ProtectedSessionTest, OnDefineRestartPromptRightPasswordThenFourWrongEntriesEndTheSession) {
  InstallDesktopShell();
  StartSession();
  JoinSession();

  // The user starts Kavelto in the session, switches protection on and defines a password.
  kavelto_ = SpawnWithErrorsTo({BuiltProgramPath("kavelto").string()}, File("errors.log"));
  DesktopUser user;
  const std::string mainWindow = "Kavelto - " + platform::LCase(Dos(File("default.stp")));
  ASSERT_TRUE(user.Choose(mainWindow, 'o', 's', "Security"));
  user.Alt('n');
  user.Alt('o');
  ASSERT_TRUE(user.WaitForActive("Kavelto")) << "the parameters-changed message";
  user.Press(kReturnKey);
  ASSERT_TRUE(WaitUntil([&] { return !user.IsShown("Security"); }));
  ASSERT_TRUE(user.Choose(mainWindow, 'o', 'p', "Define Security"));
  user.Type(kPassword);
  user.Press(kTabKey);
  user.Type(kPassword);
  user.Press(kTabKey);
  user.Press(kSpaceKey);
  ASSERT_TRUE(WaitUntil([&] { return !user.IsShown("Define Security"); }));

  const auto boot = [](const char* key) {
    return platform::GetPrivateProfileString("boot", key, "(missing)", 255, "system.ini");
  };
  EXPECT_EQ(boot("shell"), ProgramPathOf(BuiltProgramPath("kavelto").string()));
  EXPECT_EQ(boot("systemshell"), Dos(File("desktop.bat")));
  EXPECT_EQ(platform::GetPrivateProfileString("Trellon", "Security", "", 255, "win.ini"), "Enabled");
  EXPECT_TRUE(PasswordMatches(platform::GetPrivateProfileString("Trellon", "Security2", "", 255, "win.ini"),
                              kPassword));

  // The restart brings the prompt before anything else; the right password the desktop, minimized.
  RestartThroughTheExitDialog(user, mainWindow);
  EXPECT_EQ(WaitForExit(kavelto_, 10s).has_value(), true) << "the first Kavelto ended with the session";
  kavelto_ = -1;
  ASSERT_TRUE(user.WaitForActive("Security")) << Text("errors.log");
  EXPECT_FALSE(AProcessHasArgument(File("desktop.log").string()))
      << "the desktop started before the password";
  EXPECT_EQ(Count(Text("desktop.log"), "mapped"), 1u);
  user.Type(kPassword);
  user.Press(kReturnKey);
  EXPECT_TRUE(WaitUntil([&] { return Count(Text("desktop.log"), "iconic") == 1; })) << Text("desktop.log");
  EXPECT_EQ(Count(Text("desktop.log"), "mapped"), 2u);
  EXPECT_FALSE(Leaked(kPassword)) << "while the protected session runs";

  // A second restart, and four wrong entries: the fourth ends the session.
  RestartThroughTheExitDialog(user, mainWindow);
  ASSERT_TRUE(user.WaitForActive("Security")) << Text("errors.log");
  ASSERT_NO_FATAL_FAILURE(EnterFourWrongPasswords(user));
  EXPECT_EQ(WaitForExit(session_, 20s), 0) << Text("errors.log");
  session_ = -1;
  EXPECT_FALSE(Leaked(kPassword));
}

// A protected session whose user passes the prompt and switches protection
// off: the next start of the session is the old desktop, without a prompt.
TEST_F(ProtectedSessionTest, OffGivesTheOldShellBackAtTheNextStart) {
  InstallDesktopShell();
  WriteFileBytes(File("system.ini"),
                 "[boot]\r\nshell=" + ProgramPathOf(BuiltProgramPath("kavelto").string()) +
                     "\r\nsystemshell=" + Dos(File("desktop.bat")) + "\r\n");
  WriteFileBytes(File("win.ini"),
                 "[Trellon]\r\nSecurity=Enabled\r\nSecurity2=" + *WrittenFormOf(kPassword) + "\r\n");
  StartSession();
  DesktopUser user;
  ASSERT_TRUE(user.WaitForActive("Security")) << Text("errors.log");
  user.Type(kPassword);
  user.Press(kReturnKey);
  ASSERT_TRUE(WaitUntil([&] { return Count(Text("desktop.log"), "iconic") == 1; })) << Text("desktop.log");

  const std::string mainWindow = "Kavelto - " + platform::LCase(Dos(File("default.stp")));
  ASSERT_TRUE(user.Choose(mainWindow, 'o', 's', "Security"));
  user.Alt('f');
  user.Alt('o');
  ASSERT_TRUE(user.WaitForActive("Kavelto")) << "the parameters-changed message";
  user.Press(kReturnKey);
  EXPECT_EQ(platform::GetPrivateProfileString("boot", "shell", "", 255, "system.ini"),
            Dos(File("desktop.bat")));

  RestartThroughTheExitDialog(user, mainWindow);
  EXPECT_TRUE(WaitUntil([&] { return Count(Text("desktop.log"), "mapped") == 2; })) << Text("errors.log");
  // The Kavelto that was the shell ends with the first session, and none of the
  // second runs to show a window or minimize the desktop.
  EXPECT_TRUE(WaitUntil([&] { return !KaveltoRuns(); }));
  EXPECT_FALSE(user.IsShown("Security"));
  EXPECT_FALSE(user.IsShown(mainWindow));
  EXPECT_EQ(Count(Text("desktop.log"), "iconic"), 1u)
      << "the desktop of the unprotected start is not minimized";
}

// The password defined from the security dialog before its Ok (On, Define ...,
// Ok): the definition switches protection on, so the next start asks for it.
TEST_F(ProtectedSessionTest, APasswordDefinedBeforeOkIsAskedForAtTheNextStart) {
  InstallDesktopShell();
  StartSession();
  JoinSession();
  kavelto_ = SpawnWithErrorsTo({BuiltProgramPath("kavelto").string()}, File("errors.log"));
  DesktopUser user;
  ASSERT_TRUE(user.Choose(MainWindow(), 'o', 's', "Security"));
  user.Alt('n');
  // A button's access key clicks it a moment later, so Define is enabled only
  // some time after O&n: its key is pressed again until the dialog is there.
  ASSERT_TRUE(WaitUntil([&] {
    user.Alt('d');
    return WaitUntil([&] { return user.IsShown("Define Security"); }, 500ms);
  }));
  ASSERT_TRUE(user.WaitForActive("Define Security"));
  user.Type(kPassword);
  user.Press(kTabKey);
  user.Type(kPassword);
  user.Press(kTabKey);
  user.Press(kSpaceKey);
  ASSERT_TRUE(user.WaitForActive("Kavelto")) << "the parameters-changed message";
  user.Press(kReturnKey);
  ASSERT_TRUE(user.WaitForActive("Security"));
  user.Alt('o');
  ASSERT_TRUE(WaitUntil([&] { return !user.IsShown("Security"); }));
  EXPECT_EQ(platform::GetPrivateProfileString("Trellon", "Security", "", 255, "win.ini"), "Enabled");

  RestartThroughTheExitDialog(user, MainWindow());
  EXPECT_TRUE(WaitForExit(kavelto_, 10s).has_value()) << "the first Kavelto ended with the session";
  kavelto_ = -1;
  ASSERT_TRUE(user.WaitForActive("Security")) << "the prompt at the next start\n" << Text("errors.log");
  user.Type(kPassword);
  user.Press(kReturnKey);
  EXPECT_TRUE(WaitUntil([&] { return Count(Text("desktop.log"), "iconic") == 1; })) << Text("desktop.log");
}

// Protection on, and the user starts Kavelto in the running session: it asks
// for the password, but four wrong entries end only Kavelto, and the right one
// starts no second desktop; the session's own shell, after a restart, does.
TEST_F(ProtectedSessionTest, AKaveltoStartedInTheSessionGatesOnlyItself) {
  InstallDesktopShell();
  StartSession();
  JoinSession();
  ProtectWith(kPassword);
  DesktopUser user;

  kavelto_ = SpawnWithErrorsTo({BuiltProgramPath("kavelto").string()}, File("errors.log"));
  ASSERT_TRUE(user.WaitForActive("Security")) << Text("errors.log");
  ASSERT_NO_FATAL_FAILURE(EnterFourWrongPasswords(user));
  EXPECT_EQ(WaitForExit(kavelto_, 10s), 0) << Text("errors.log");
  kavelto_ = -1;

  kavelto_ = SpawnWithErrorsTo({BuiltProgramPath("kavelto").string()}, File("errors.log"));
  ASSERT_TRUE(user.WaitForActive("Security")) << Text("errors.log");
  user.Type(kPassword);
  user.Press(kReturnKey);
  ASSERT_TRUE(user.WaitForActive(MainWindow())) << Text("errors.log");
  EXPECT_EQ(Count(Text("desktop.log"), "mapped"), 1u) << "a second desktop started\n" << Text("desktop.log");

  // The session lasted through it all: a restart starts its shell, the program, which asks first.
  RestartThroughTheExitDialog(user, MainWindow());
  EXPECT_TRUE(WaitForExit(kavelto_, 10s).has_value());
  kavelto_ = -1;
  ASSERT_TRUE(user.WaitForActive("Security")) << Text("errors.log");
  user.Type(kPassword);
  user.Press(kReturnKey);
  EXPECT_TRUE(WaitUntil([&] { return Count(Text("desktop.log"), "iconic") == 1; })) << Text("desktop.log");
}

// With protection on, a shell that cannot start (or none) is told and ends the
// session; the desktop (progman.exe of the host-program table) never starts.
TEST_F(ProtectedSessionTest, AProtectedShellThatCannotStartEndsTheSessionWithoutTheDesktop) {
  InstallDesktopShell();
  WriteFileBytes(File("hostprog.ini"),
                 "[Programs]\r\nprogman.exe=/bin/sh " + File("desktop.bat").string() + "\r\n");
  WriteFileBytes(File("win.ini"), "[Trellon]\r\nSecurity=Enabled\r\n");
  const struct {
    std::string boot;
    std::string why;
  } rows[] = {
      {"shell=c:\\no\\such\\kavelto.exe\r\nsystemshell=" + Dos(File("desktop.bat")),
       "The shell \"c:\\no\\such\\kavelto.exe\" of system.ini cannot start (path not found); password "
       "protection is on (Security=Enabled in win.ini), so the session ends."},
      {"systemshell=" + Dos(File("desktop.bat")),
       "system.ini names no shell in [boot] shell=; password protection is on (Security=Enabled in win.ini), "
       "so the session ends."},
  };
  DesktopUser user;
  for (const auto& row : rows) {
    WriteFileBytes(File("system.ini"), "[boot]\r\n" + row.boot + "\r\n");
    WriteFileBytes(File("errors.log"), "");
    StartSession();
    ASSERT_TRUE(user.WaitForActive("kavelto-session")) << Text("errors.log");
    EXPECT_NE(Text("errors.log").find(row.why), std::string::npos) << Text("errors.log");
    user.Press(kReturnKey);
    EXPECT_TRUE(WaitForExit(session_, 10s).has_value()) << "the session ends once told";
    session_ = -1;
    EXPECT_EQ(Text("desktop.log"), "") << row.why;
  }
}

}  // namespace
}  // namespace kavelto::testing
