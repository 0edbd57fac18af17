#pragma once
// The program's settings as they are held in memory between a read of [Trellon]
// in WIN.INI and the next save. An option is on only when it holds exactly 1.

#include <string>

namespace kavelto {

struct Settings {
  int ConfirmDelete = 0;
  int ConfirmExit = 0;
  int ConfirmMove = 0;
  int AutoSaveOnExit = 0;
  int RestoreProgramManager = 0;
  int AutoTimeOut = 5;          // seconds: 5, 10 or 30
  int SkipRunningPrograms = 0;  // a run passes over programs that already run
  std::string LanguageText;     // the raw "Language" value as read
  std::string SecurityState;    // "Enabled" or "Disabled"
  std::string CurrentPassword;
};

// An option is on only when it holds exactly 1; 0, 2 or -1 all mean off.
constexpr bool IsOn(int option) { return option == 1; }

}  // namespace kavelto
