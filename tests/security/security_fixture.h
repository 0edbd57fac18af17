#pragma once
// A Windows directory of the test's own with SYSTEM.INI and WIN.INI written by
// the test, the program-wide state on it, scripted message boxes and the
// takeover with a fixed program path.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/security/shell_takeover.h"
#include "platform/profile/profile.h"
#include "tests/startlist/state_in_windows_dir.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fresh_platform_state.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_windows_dir.h"

namespace kavelto::testing {

inline constexpr std::string_view kOwnPath = "c:\\usr\\bin\\kavelto.exe";

class SecurityFixture : public ::testing::Test {
 protected:
  SecurityFixture() { state.settings.SecurityState = "Disabled"; }

  void WriteSystemIni(std::string_view bootLines) {
    WriteFileBytes(windir.file("system.ini"), "[boot]\r\n" + std::string(bootLines));
  }
  void WriteWinIni(std::string_view trellonLines) {
    WriteFileBytes(windir.file("win.ini"), "[Trellon]\r\n" + std::string(trellonLines));
  }
  static std::string Boot(std::string_view key) {
    return platform::GetPrivateProfileString("boot", key, "(missing)", 255, "system.ini");
  }
  static std::string Setting(std::string_view key) {
    return platform::GetPrivateProfileString("Trellon", key, "(missing)", 255, "win.ini");
  }
  std::string Bytes(const std::string& file) const {
    return ReadFileBytes(windir.file(file)).value_or("(none)");
  }
  // SYSTEM.INI and WIN.INI as they are, to show that nothing was written.
  std::string ProfileFiles() const { return Bytes("system.ini") + "\n--\n" + Bytes("win.ini"); }

  FreshPlatformState freshPlatform;
  TempWindowsDir windir;
  ProgramState state = StateInWindowsDir();
  ScriptedDialogs dialogs;
  ShellTakeover takeover{state, dialogs, std::string(kOwnPath)};
};

}  // namespace kavelto::testing
