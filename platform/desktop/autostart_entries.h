#pragma once
// The entries the desktop starts when the session begins, as a start-up list
// can take them over.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AutostartEntry {
  std::string fileName;                // its name in every autostart folder
  std::filesystem::path file;          // the file that counts for that name
  std::string name;                    // Name, in the locale's language where given
  std::vector<std::string> execWords;  // the program and its arguments, field codes expanded
  std::string workingDirectory;        // Path: a host folder, or empty
  // A start condition that only the desktop can evaluate (a GSettings key):
  // the desktop may or may not start it.
  bool conditionUnknown = false;
  std::string delay;      // X-GNOME-Autostart-Delay or X-MATE-Autostart-Delay, seconds as written
  bool terminal = false;  // Terminal=true: it runs in a terminal
};

struct AutostartScan {
  std::vector<AutostartEntry> entries;  // by file name
  int badFiles = 0;                     // files that are not desktop entries or start no program
};

// The entries that start in the session of currentDesktop (the value of
// $XDG_CURRENT_DESKTOP, a colon-separated list): for each name the file that
// counts, less those with Hidden=true (or 1), those that OnlyShowIn or
// NotShowIn keep from this desktop, those whose TryExec program is not
// installed, those switched off with X-GNOME-Autostart-enabled=false, those
// whose AutostartCondition or X-KDE-autostart-condition fails, and the
// desktop's own plumbing that starts in an X-GNOME-Autostart-Phase (as the
// session starters that run autostart entries as services pass it over). Names
// come in the given locale (LC_MESSAGES form).
AutostartScan ReadAutostartEntries(std::string_view currentDesktop, std::string_view locale);

// $XDG_CURRENT_DESKTOP, or empty.
std::string CurrentDesktop();

}  // namespace platform
