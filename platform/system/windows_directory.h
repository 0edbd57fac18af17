#pragma once
// The Windows directory: $KAVELTO_WINDIR when set, else $XDG_CONFIG_HOME/kavelto
// (~/.config/kavelto). Created on first use like a fresh Windows installation:
// win.ini with an [Extensions] section, system.ini, progman.ini. Existing files
// are never touched. The environment is read at every call, so tests can point
// KAVELTO_WINDIR at a folder of their own.

#include <string>
#include <string_view>

namespace platform {

// The Windows directory as a DOS path, without a trailing backslash unless it is
// a root (for example C:\root\.config\kavelto); empty when no DOS path can name
// it (a name in it holds a backslash).
std::string GetWindowsDirectory();

// The same folder as a host path. Nothing is made in a folder that
// WindowsDirectoryRefusal refuses.
std::string WindowsDirectoryHostPath();

// Whether hostFolder is the Windows directory as named now. Makes nothing.
[[nodiscard]] bool IsWindowsDirectory(std::string_view hostFolder);

// The folder as configured, as an absolute host path, without making anything.
std::string ConfiguredWindowsDirectory();

// Forgets which folders this process has installed, so that the next use of any
// folder checks its files again. For tests that remove a folder and use it anew.
void ForgetInstalledWindowsDirectories();

}  // namespace platform
