#pragma once
// The program's own path as SYSTEM.INI's "shell" names it: the lower-case DOS
// path of the executable's folder, one backslash, the module name and ".exe",
// in double quotes when it holds a blank, so that the session can start it.

#include <string>
#include <string_view>

namespace kavelto {

// The path for an executable at a host path, for example /usr/bin/kavelto as
// c:\usr\bin\kavelto.exe, /kavelto as c:\kavelto.exe and /opt/my apps/kavelto
// as "c:\opt\my apps\kavelto.exe". Empty when no drive holds the folder.
std::string ProgramPathOf(std::string_view hostExecutable);

// The path of the running executable. The kernel's /proc/self/exe names the file
// itself, so a start through a symbolic link gives the folder the program lies in.
std::string OwnProgramPath();

// Whether a "shell" value names the program at programPath: in any letter case,
// with or without the quotes around the whole path.
bool NamesProgram(std::string_view shell, std::string_view programPath);

}  // namespace kavelto
