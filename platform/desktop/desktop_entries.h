#pragma once
// The host's desktop entries (freedesktop.org .desktop files), which tell the
// icon of an installed program.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The Icon value (a theme icon name or an absolute image path) of the first
// desktop entry that starts program: its TryExec or the program of its Exec
// names the same file as program (a host path or a bare name). Entries are
// looked for in the applications folders of $XDG_DATA_HOME and $XDG_DATA_DIRS,
// in that order. nullopt when no entry names the program or gives it no icon.
std::optional<std::string> DesktopEntryIcon(std::string_view program);

// The app_ids a Wayland window of program may give: the StartupWMClass and the
// desktop file's name (less .desktop) of the first desktop entry that starts
// program, as DesktopEntryIcon finds it, and then the program's file name.
std::vector<std::string> ExpectedAppIds(std::string_view program);

// Forgets the entries read, as at the process's start. For tests.
void ForgetDesktopEntries();

}  // namespace platform
