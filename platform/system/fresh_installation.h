#pragma once
// The files of a freshly installed Windows directory: WIN.INI with its
// [Extensions], SYSTEM.INI naming Program Manager as the shell, PROGMAN.INI,
// and the stand-in's table of host programs (host_programs.h).

#include <string>

namespace platform {

// Creates the folder (and its parents) private to the user when it is missing,
// and each of the files that is missing, private to the user, with CRLF line
// endings. A file that exists is never written. true when all of them exist
// afterwards.
[[nodiscard]] bool InstallFreshWindowsDirectory(const std::string& hostFolder);

}  // namespace platform
