#pragma once
// Taking the desktop's own start-up entries (the XDG autostart folders) into
// the start-up list, and switching them off in the desktop afterwards so that
// each program starts once.

#include <optional>
#include <string>
#include <vector>

#include "app/startlist/program_entry.h"
#include "app/startlist/program_state.h"
#include "platform/desktop/autostart_entries.h"

namespace kavelto {

struct ImportableEntry {
  platform::AutostartEntry source;
  ProgramEntry entry;   // On, Max
  bool inList = false;  // the list already has an entry with this command line
};

struct DesktopStartup {
  std::vector<ImportableEntry> entries;
  int skippedFiles = 0;  // not desktop entries, or commands a list cannot hold
};

// The list entry for a desktop entry: Name as the description; the command line
// with a Windows-style program name (c:\usr\bin\app.exe, app.exe: the ending
// lets the launch take it for a program), words with blanks in double quotes;
// Path as the working directory. nullopt when a word holds a double quote,
// which a command line cannot pass on.
std::optional<ProgramEntry> ListEntryOf(const platform::AutostartEntry& source);

// What the current desktop starts at login, less Kavelto's own entry; entries
// whose command line the list already holds are marked.
DesktopStartup ReadDesktopStartup(const StartupList& list = {});

// Appends the entries to the list as they are and marks the list changed.
void AddImportedEntries(ProgramState& state, const std::vector<ImportableEntry>& chosen);

// Overrides each entry in the user's autostart folder with Hidden=true. The
// names of those that could not be switched off.
std::vector<std::string> SwitchOffInDesktop(const std::vector<ImportableEntry>& chosen);

}  // namespace kavelto
