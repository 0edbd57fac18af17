#pragma once
// The program's own path as SYSTEM.INI's "shell" names it: the lower-case DOS
// path of the executable's folder, one backslash, the module name and ".exe".

#include <string>
#include <string_view>

namespace kavelto {

// The path for an executable at a host path, for example /usr/bin/kavelto as
// c:\usr\bin\kavelto.exe and /kavelto as c:\kavelto.exe. Empty when no drive
// holds the folder.
std::string ProgramPathOf(std::string_view hostExecutable);

// The path of the running executable. The kernel's /proc/self/exe names the file
// itself, so a start through a symbolic link gives the folder the program lies in.
std::string OwnProgramPath();

}  // namespace kavelto
