#pragma once
// Making the program the Windows shell (SYSTEM.INI [boot] "shell", the previous
// shell kept under "systemshell") and giving the previous shell back. The pair
// of "shell" and the settings key "Security" is kept whole: the program is the
// shell exactly when "Security" is "Enabled", and SecurityState follows what
// was written. A write that fails is reported, and SYSTEM.INI is put back as
// it was.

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

  // Keeps the previous shell, writes the program's path, "Security" = "Enabled"
  // and the password record, and tells the user. When "shell" names the program
  // already only what is missing is written: "Security", and the path in the
  // form that starts; nothing at all, silently, when both are there. false when
  // it stopped at an error, which the user has been told.
  bool EnableShellTakeover();
  // Writes the kept shell back (progman.exe when it is empty), empties the kept
  // one and writes "Security" = "Disabled". false when it stopped at an error,
  // which the user has been told.
  bool DisableShellTakeover();

  // Whether "shell" names the program, in any letter case, quoted or not.
  bool ShellIsProgram() const;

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
