#pragma once
// Taking the desktop's own start-up entries (the XDG autostart folders) into
// the start-up list, and switching them off in the desktop once the list that
// holds them is saved, so that each program starts once.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/startlist/program_entry.h"
#include "app/startlist/program_state.h"
#include "platform/desktop/autostart_entries.h"

namespace kavelto {

struct ImportableEntry {
  platform::AutostartEntry source;
  ProgramEntry entry;   // On, Max
  bool inList = false;  // the list already has an entry with this command line
  // Offered ticked: not in the list yet, and the desktop surely starts it.
  bool Preticked() const { return !inList && !source.conditionUnknown; }
};

// Why a desktop entry cannot become a list entry that starts what it starts.
enum class ImportRefusal {
  NoProgram,         // its program is not installed
  MissingFolder,     // its Path is not a folder, or no drive holds it
  ControlCharacter,  // a word holds a control character, which a list cannot keep
  NoTerminal,        // it runs in a terminal, and none is installed
};

struct SkippedEntry {
  std::string name;
  ImportRefusal why;
};

struct DesktopStartup {
  std::vector<ImportableEntry> entries;
  int skippedFiles = 0;               // not desktop entries, or starting no program
  std::vector<SkippedEntry> skipped;  // desktop entries the list cannot hold
};

// The delay the desktop gives an entry (X-GNOME-Autostart-Delay or
// X-MATE-Autostart-Delay) as the list keeps it: a whole number of seconds up to
// EntryConditions::kMaxSeconds; nullopt for one it cannot keep.
std::optional<int> KeptDelay(std::string_view delay);

// The list entry for a desktop entry: Name as the description, its delay where
// the list keeps it; the command line
// names the program by its host path (/usr/bin/app, which starts that file as
// named, whatever the host-program table says, with its arguments as written;
// a program whose file name holds a dot runs through /usr/bin/env), each
// argument as platform::HostArgumentText writes it, so that it arrives as the
// entry gives it; the working directory is Path, taken from the home
// folder when relative, or the home folder without Path, as the desktop runs
// it, on the drive the run starts from where that drive holds it. An entry
// that runs in a terminal starts the terminal the desktop would open, with the
// entry's command line after its option.
std::variant<ProgramEntry, ImportRefusal> ListEntryOf(const platform::AutostartEntry& source);

// What the current desktop starts at login, less Kavelto's own entry; entries
// whose command line the list already holds are marked.
DesktopStartup ReadDesktopStartup(const StartupList& list = {});

// Appends the entries to the list as they are and marks the list changed.
void AddImportedEntries(ProgramState& state, const std::vector<ImportableEntry>& chosen);

// Marks the entries to be switched off in the desktop by the next save that
// writes them into a start-up file.
void SwitchOffOnceSaved(ProgramState& state, const std::vector<ImportableEntry>& chosen);

// After a save: overrides each marked entry that the saved list holds in the
// user's autostart folder with Hidden=true, and forgets every mark, so that an
// entry removed from the list before the save stays on in the desktop. The
// names of those that could not be switched off.
std::vector<std::string> SwitchOffSavedEntries(ProgramState& state);

}  // namespace kavelto
