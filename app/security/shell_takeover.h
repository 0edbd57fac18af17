#pragma once
// Making the program the Windows shell (SYSTEM.INI [boot] "shell", the previous
// shell kept under "systemshell") and giving the previous shell back. Both end
// by writing SecurityState to the settings key "Security". A write that fails is
// reported, and SYSTEM.INI is put back as it was, so that "shell" and
// "Security" never disagree.

#include <span>
#include <string>

#include "app/common/dialogs.h"
#include "app/startlist/program_state.h"
#include "platform/profile/profile.h"

namespace kavelto {

class ShellTakeover {
 public:
  // ownProgramPath: the program's path as "shell" names it (OwnProgramPath()).
  ShellTakeover(ProgramState& state, Dialogs& dialogs, std::string ownProgramPath);

  // Stops silently when "shell" already names the program in any letter case;
  // otherwise keeps the previous shell, writes the program's path, the security
  // state and the password record, and tells the user. false when it stopped
  // at an error, which the user has been told.
  bool EnableShellTakeover();
  // Writes the kept shell back (progman.exe when it is empty) and empties the
  // kept one. false when it stopped at an error, which the user has been told.
  bool DisableShellTakeover();

 private:
  std::string ReadBoot(std::string_view key) const;
  bool WriteBoot(std::span<const platform::ProfileKeyValue> keys);
  bool WriteSettings(std::span<const platform::ProfileKeyValue> keys);
  void PutBootBack(std::string_view shell, std::string_view systemShell);
  bool Written(std::error_code failure, std::string_view file);
  void TellParametersChanged();

  ProgramState& state_;
  Dialogs& dialogs_;
  std::string ownProgramPath_;
};

}  // namespace kavelto
