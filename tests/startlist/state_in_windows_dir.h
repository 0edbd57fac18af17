#pragma once
// A ProgramState whose Windows directory is the test's own (KAVELTO_WINDIR) and
// whose current start-up file is a file of it.

#include <string>
#include <string_view>

#include "app/startlist/profile_keys.h"
#include "app/startlist/program_state.h"
#include "platform/system/windows_directory.h"

namespace kavelto::testing {

inline ProgramState StateInWindowsDir(std::string_view startupFile = "list.stp") {
  ProgramState state;
  state.WindowsDirectory = platform::GetWindowsDirectory();
  state.CurrentStartupFile = WindowsDirectoryFile(state.WindowsDirectory, startupFile);
  return state;
}

inline ProgramEntry NumberedEntry(int i) {
  const std::string n = std::to_string(i);
  return {"Program " + n, "c:\\apps\\p" + n + ".exe", i % 2 ? "Off" : "On", i % 3 ? "Min" : "Max",
          i % 4 ? "C:\\WORK\\" + n : ""};
}

}  // namespace kavelto::testing
