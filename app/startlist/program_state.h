#pragma once
// The program-wide values that several windows and procedures share. main owns
// one ProgramState and hands it to everything that needs it.

#include <string>

#include "app/common/language.h"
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
  // kavelto-session started this run as the session's shell, not the user in a session.
  bool StartedAsSessionShell = false;
};

}  // namespace kavelto
