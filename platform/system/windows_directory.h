#pragma once
// The Windows directory: $KAVELTO_WINDIR when set, else $XDG_CONFIG_HOME/kavelto
// (~/.config/kavelto). Created on first use like a fresh Windows installation:
// win.ini with an [Extensions] section, system.ini, progman.ini. Existing files
// are never touched. The environment is read at every call, so tests can point
// KAVELTO_WINDIR at a folder of their own.

#include <string>

namespace platform {

// The Windows directory as a DOS path, without a trailing backslash unless it is
// a root (for example C:\root\.config\kavelto).
std::string GetWindowsDirectory();

// The same folder as a host path.
std::string WindowsDirectoryHostPath();

// Forgets which folders this process has installed, so that the next use of any
// folder checks its files again. For tests that remove a folder and use it anew.
void ForgetInstalledWindowsDirectories();

}  // namespace platform
