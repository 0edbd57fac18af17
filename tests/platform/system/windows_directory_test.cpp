/*
 * Checks how the Windows directory is found, named in DOS form and filled on first use. Tests
 * steer the lookup through environment variables, call the platform functions, then inspect the
 * resulting folder on the host file system. Asking for the directory also creates what is absent,
 * so several tests make that call purely for its effect on disk. The environment and drive
 * mappings belong to the whole process, which is why variables are set through a scoped object.
 */
#include "platform/system/windows_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/dos/dos_paths.h"
#include "platform/profile/profile.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/temp_windows_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for a scope.
class ScopedVariable {
 public:
  // Copies the old value before changing the variable, since the pointer from getenv may not
  // survive setenv. A value of nullopt unsets the variable, which differs from setting it to an
  // empty string.
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (previous_)
      setenv(name_, previous_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Kept as a bare pointer, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> previous_;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives the nine permission bits, or 0 when stat fails, so a missing file cannot match the nonzero
// modes expected here.
unsigned Mode(const fs::path& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// The DOS path of a host path below C: ("/a/b" is C:\a\b).
std::string OnDriveC(const fs::path& host) {
  std::string dos = "C:" + host.string();
  for (char& c : dos) c = c == '/' ? '\\' : c;
  return dos;
}

class WindowsDirectoryTest : public ::testing::Test {
 protected:
  kavelto::testing::FreshPlatformState fresh_;
  kavelto::testing::TempWindowsDir temp_;
};

TEST_F(WindowsDirectoryTest, ComesFromTheEnvironmentAtEveryCall) {
  const fs::path base = temp_.host();
  const fs::path cwd = fs::current_path();
  // The rows fix the order: a nonempty KAVELTO_WINDIR, then an absolute XDG_CONFIG_HOME, then
  // .config below HOME. A relative KAVELTO_WINDIR is resolved against the current folder, whereas
  // a relative XDG_CONFIG_HOME is passed over. Paths are normalised too, so w/../v becomes v and
  // the slash after w is dropped.
  const struct {
    std::optional<std::string> windir, xdg, home;
    fs::path expected;
  } rows[] = {
      {(base / "w").string(), (base / "x").string(), (base / "h").string(), base / "w"},
      {(base / "w/").string(), std::nullopt, std::nullopt, base / "w"},
      {(base / "w/../v").string(), std::nullopt, std::nullopt, base / "v"},
      {"relative/windir", std::nullopt, std::nullopt, cwd / "relative/windir"},
      {"", (base / "x").string(), (base / "h").string(), base / "x/kavelto"},
      {std::nullopt, (base / "x").string(), (base / "h").string(), base / "x/kavelto"},
      {std::nullopt, "relative/config", (base / "h").string(), base / "h/.config/kavelto"},
      {std::nullopt, "", (base / "h").string(), base / "h/.config/kavelto"},
  };
  for (const auto& row : rows) {
    ScopedVariable windir("KAVELTO_WINDIR", row.windir);
    ScopedVariable xdg("XDG_CONFIG_HOME", row.xdg);
    ScopedVariable home("HOME", row.home);
    EXPECT_EQ(platform::WindowsDirectoryHostPath(), row.expected.string()) << row.expected;
    EXPECT_EQ(platform::GetWindowsDirectory(), OnDriveC(row.expected));
    EXPECT_TRUE(fs::exists(row.expected / "win.ini"));
  }
  // The relative row made its folder under the current directory, outside the temporary one, so it
  // is removed by hand.
  fs::remove_all(cwd / "relative");
}

TEST_F(WindowsDirectoryTest, IsARootWithItsBackslashOnlyWhenAtADrivesRoot) {
  // The host folder can also be named through C:, yet the drive mapped right onto it gives the
  // name.
  ASSERT_TRUE(platform::MapDrive('W', temp_.host().string()));
  EXPECT_EQ(platform::GetWindowsDirectory(), "W:\\");
  ScopedVariable windir("KAVELTO_WINDIR", (temp_.host() / "Windows").string());
  EXPECT_EQ(platform::GetWindowsDirectory(), "W:\\Windows");
}

TEST_F(WindowsDirectoryTest, FirstUseInstallsPrivateFilesWithCrlfLines) {
  const fs::path folder = temp_.host() / "new" / "windows";
  ScopedVariable windir("KAVELTO_WINDIR", folder.string());
  platform::GetWindowsDirectory();

  EXPECT_EQ(Mode(folder), 0700u);
  EXPECT_EQ(Mode(folder.parent_path()), 0700u);
  EXPECT_EQ(ReadFile(folder / "system.ini"), "[boot]\r\nshell=progman.exe\r\n");
  const std::string win = ReadFile(folder / "win.ini");
  // Searching backwards from position 0 can match only there, so this is a test for a prefix.
  EXPECT_EQ(win.rfind("[Extensions]\r\n", 0), 0u) << win;
  for (const char* line : {"txt=notepad.exe ^.txt", "ini=notepad.exe ^.ini", "wri=write.exe ^.wri",
                           "bmp=pbrush.exe ^.bmp", "pcx=pbrush.exe ^.pcx", "pdf=hostopen.exe ^.pdf",
                           "htm=hostopen.exe ^.htm", "odt=hostopen.exe ^.odt"}) {
    // The line breaks on both sides demand a whole line, not a part of a longer one.
    EXPECT_NE(win.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
  }
  EXPECT_EQ(ReadFile(folder / "progman.ini").rfind("[Settings]\r\n", 0), 0u);
  for (const char* name : {"win.ini", "system.ini", "progman.ini", "hostprog.ini"}) {
    const std::string text = ReadFile(folder / name);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << name << " at " << i;
      }
    }
    EXPECT_EQ(Mode(folder / name), 0600u) << name;
  }
  // Four entries are the four files named above, so a leftover temporary file would fail the
  // count.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
}

TEST_F(WindowsDirectoryTest, ExistingFilesAndFolderAreLeftAlone) {
  fs::permissions(temp_.host(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // Bare LF, no final line break and the odd mode 0604 below would all be lost if the file were
  // rewritten or had its permissions reset.
  std::ofstream(temp_.file("win.ini"), std::ios::binary) << "[Trellon]\nLanguage=FR";
  std::ofstream(temp_.file("system.ini"), std::ios::binary);  // empty, still the user's
  fs::permissions(temp_.file("win.ini"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  const auto stamp = fs::last_write_time(temp_.file("win.ini"));

  platform::GetWindowsDirectory();

  EXPECT_EQ(ReadFile(temp_.file("win.ini")), "[Trellon]\nLanguage=FR");
  EXPECT_EQ(fs::last_write_time(temp_.file("win.ini")), stamp);
  EXPECT_EQ(Mode(temp_.file("win.ini")), 0604u);
  EXPECT_EQ(ReadFile(temp_.file("system.ini")), "");
  EXPECT_EQ(Mode(temp_.host()), 0750u);
  EXPECT_EQ(ReadFile(temp_.file("progman.ini")).rfind("[Settings]\r\n", 0), 0u);  // the missing one
}

// Several Kavelto processes starting at once on a fresh folder: every file ends
// up whole, once, and no temporary file stays behind.
TEST_F(WindowsDirectoryTest, ConcurrentFirstUsesMakeEachFileOnce) {
  const fs::path folder = temp_.host() / "shared";
  ScopedVariable windir("KAVELTO_WINDIR", folder.string());
  constexpr int kProcesses = 8;
  pid_t children[kProcesses];
  // All children are forked before the first wait, so their first uses can overlap.
  for (pid_t& child : children) {
    child = fork();
    ASSERT_GE(child, 0);
    // Leaves by _exit so that the child does not return into the test runner or destroy the
    // fixture it shares by copy.
    if (child == 0) _exit(platform::WindowsDirectoryHostPath() == folder.string() ? 0 : 1);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(ReadFile(folder / "system.ini"), "[boot]\r\nshell=progman.exe\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
}

// A folder refused for its owner or permissions gets none of the fresh files,
// and one that no DOS path can name (a name holds a backslash) is never mapped
// to another folder: no profile of it is read or written anywhere.
TEST_F(WindowsDirectoryTest, NothingIsMadeInOrBesideARefusedFolder) {
  const fs::path open = temp_.file("open");
  fs::create_directory(open);
  fs::permissions(open, fs::perms::all);
  {
    ScopedVariable windir("KAVELTO_WINDIR", open.string());
    // The path is still reported for a refused folder; what must not happen is the creation of
    // files in it.
    EXPECT_EQ(platform::WindowsDirectoryHostPath(), open.string());
    EXPECT_TRUE(fs::is_empty(open));
  }
  const fs::path backslashed = temp_.file("win\\dir");
  // Runs with the folder absent, then present, because the name alone must cause the refusal.
  for (const bool made : {false, true}) {
    if (made) fs::create_directory(backslashed);
    ScopedVariable windir("KAVELTO_WINDIR", backslashed.string());
    // With no DOS name to give, the directory is empty, the write reports failure and the read
    // falls back to its default.
    EXPECT_EQ(platform::GetWindowsDirectory(), "");
    EXPECT_FALSE(platform::WritePrivateProfileString("Trellon", "Language", "US", "win.ini"));
    EXPECT_EQ(platform::GetPrivateProfileString("Extensions", "txt", "(none)", 255, "win.ini"), "(none)");
  }
  // This folder would appear if the backslash were taken as a separator, turning the one name into
  // win and dir.
  EXPECT_FALSE(fs::exists(temp_.file("win")));
  EXPECT_TRUE(fs::is_empty(backslashed));
  // An empty directory joined to the file name would land here, at the root of the host.
  EXPECT_FALSE(fs::exists("/win.ini"));
}

}  // namespace
