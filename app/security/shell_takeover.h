#pragma once
// Making the program the Windows shell (SYSTEM.INI [boot] "shell", the previous
// shell kept under "systemshell") and giving the previous shell back. Both end
// by writing SecurityState to the settings key "Security".

#include <string>

#include "app/common/dialogs.h"
#include "app/startlist/program_state.h"

namespace kavelto {

class ShellTakeover {
 public:
  // ownProgramPath: the program's path as "shell" names it (OwnProgramPath()).
  ShellTakeover(ProgramState& state, Dialogs& dialogs, std::string ownProgramPath);

  // Stops silently when "shell" already names the program in any letter case;
  // otherwise keeps the previous shell, writes the program's path, the security
  // state and the password record, and tells the user.
  void EnableShellTakeover();
  // Writes the kept shell back (progman.exe when it is empty) and empties the
  // kept one.
  void DisableShellTakeover();

 private:
  std::string ReadBoot(std::string_view key) const;
  void WriteBoot(std::string_view key, std::string_view value);
  void WriteSetting(std::string_view key, std::string_view value);
  void TellParametersChanged();

  ProgramState& state_;
  Dialogs& dialogs_;
  std::string ownProgramPath_;
};

}  // namespace kavelto
