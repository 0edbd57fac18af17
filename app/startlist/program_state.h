#pragma once
// The program-wide values that several windows and procedures share. main owns
// one ProgramState and hands it to everything that needs it.

#include <string>
#include <vector>

#include "app/common/language.h"
#include "app/startlist/program_entry.h"
#include "app/startlist/settings.h"
#include "app/startlist/startup_list.h"
#include "platform/base/regular_file.h"

namespace kavelto {

inline constexpr std::string_view kVersionText = "Version 1.0";

// A start-up file as this program last read or wrote it, for the next save to
// compare with what is there then.
struct StartupFileSeen {
  std::string path;           // the CurrentStartupFile it was
  platform::FileStamp stamp;  // empty when no list was read from it or left there
};

// A desktop start-up entry taken into the list, to be switched off in the
// desktop once a save has put the list entry into a file.
struct PendingSwitchOff {
  std::string fileName;  // its name in every autostart folder
  std::string file;      // the file it was read from
  ProgramEntry entry;    // as the list took it
};

struct ProgramState {
  StartupList list;
  Settings settings;
  Language language = Language::USEnglish;  // mirrors MnuLangueUS / MnuLangueFr

  int ConfigChanged = 0;
  std::string CurrentStartupFile;  // DOS path, as chosen
  StartupFileSeen startupFileSeen;
  std::string WindowsDirectory;  // DOS path
  std::string SettingsFile = "win.ini";
  std::string ProgramDirectory;  // DOS path of the executable's folder
  int LoadInProgress = 0;
  std::vector<PendingSwitchOff> pendingSwitchOffs;
  // kavelto-session started this run as the session's shell, not the user in a session.
  bool StartedAsSessionShell = false;
};

}  // namespace kavelto
