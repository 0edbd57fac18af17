#pragma once
// GLib as the reference for what a desktop starts of its autostart folders:
// which entries its launcher starts, and starting one with g_app_info_launch.
// Apart from the window tests' sources, since GLib's headers and Qt's keywords
// do not mix.

#include <filesystem>
#include <string>
#include <vector>

namespace kavelto::testing {

enum class GlibVerdict {
  Starts,
  DoesNotStart,       // hidden, for other desktops, switched off, TryExec or a condition fails
  DesktopsOwn,        // plumbing the session starts in one of its phases
  DependsOnSettings,  // a GSettings condition: the desktop's settings decide
};

struct GlibAutostartEntry {
  std::string fileName;
  std::filesystem::path file;  // the file that counts for that name
  std::string name;
  GlibVerdict verdict;
};

// The entries of $XDG_CONFIG_HOME/autostart and of the folders of
// $XDG_CONFIG_DIRS, the first folder's file of a name counting, each as GLib
// reads it for the desktops of $XDG_CURRENT_DESKTOP; the conditions GLib leaves
// to the session (AutostartCondition, X-KDE-autostart-condition) read as the
// sessions that define them read them; relative names from the session's
// folder, where the session runs. By file name.
std::vector<GlibAutostartEntry> GlibAutostartEntries(const std::filesystem::path& sessionFolder);

// Starts the entry's program with g_app_info_launch from the session's folder;
// false, with GLib's message, when GLib does not start it.
bool LaunchWithGlib(const std::filesystem::path& file, const std::filesystem::path& sessionFolder,
                    std::string& error);

// GLib 2.76 and later look a relative program up from the entry's Path, the
// folder it then runs in; earlier ones from the session's folder.
bool GlibFindsARelativeProgramFromPath();

}  // namespace kavelto::testing
