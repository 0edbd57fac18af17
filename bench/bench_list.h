#pragma once
// The start-up list the list benchmarks read and save.

#include <string>

#include "app/startlist/profile_keys.h"
#include "app/startlist/program_state.h"
#include "platform/system/windows_directory.h"

namespace kavelto::bench {

// count entries with command lines and folders of a realistic length, as the
// file fileName of the Windows directory.
inline ProgramState StateWithEntries(int count, const std::string& fileName) {
  ProgramState state;
  state.WindowsDirectory = platform::GetWindowsDirectory();
  state.CurrentStartupFile = WindowsDirectoryFile(state.WindowsDirectory, fileName);
  state.list.entries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    state.list.entries.push_back(
        {"Program number " + n,
         "c:\\program files\\tools\\tool" + n + ".exe /option c:\\documents\\file" + n + ".txt",
         i % 2 ? "On" : "Off", i % 3 ? "Min" : "Max", "C:\\DOCUMENTS\\FOLDER" + n});
  }
  return state;
}

}  // namespace kavelto::bench
