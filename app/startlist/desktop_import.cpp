#include "app/startlist/desktop_import.h"

#include <algorithm>

#include "app/startlist/session_autostart.h"
#include "platform/desktop/autostart_folders.h"
#include "platform/desktop/desktop_entry_file.h"
#include "platform/dos/dos_paths.h"
#include "platform/exec/program_name.h"

namespace kavelto {
namespace {

// A word the launch starts as the program it names: no blank or quote makes its
// program part shorter, and its extension is a program's.
bool StartsAsWritten(std::string_view word) {
  return word.find_first_of(" \t\"") == std::string_view::npos && platform::NamesAProgram(word);
}

std::string Quoted(const std::string& word) {
  return word.empty() || word.find_first_of(" \t") != std::string::npos ? "\"" + word + "\"" : word;
}

// The program as a command line names it: app.exe for a name on the PATH,
// c:\opt\app\run.exe for a host path; a name that cannot be written so (a blank
// in it, or a dot in its file name) is run through env.exe, which starts it as
// it is.
std::string ProgramWord(const std::string& program) {
  if (program.find('/') == std::string::npos) {
    if (StartsAsWritten(program)) return program;
    if (StartsAsWritten(program + ".exe")) return program + ".exe";
    return "env.exe " + Quoted(program);
  }
  const std::string dos = program.starts_with('/') ? platform::HostPathToDos(program) : "";
  if (!dos.empty() && StartsAsWritten(dos + ".exe")) return dos + ".exe";
  return "env.exe " + Quoted(program);
}

}  // namespace

std::optional<ProgramEntry> ListEntryOf(const platform::AutostartEntry& source) {
  const auto& words = source.execWords;
  if (words.empty()) return std::nullopt;
  for (const std::string& word : words) {
    if (word.find('"') != std::string::npos) return std::nullopt;
  }
  std::string commandLine = ProgramWord(words.front());
  for (std::size_t i = 1; i < words.size(); ++i) commandLine += " " + Quoted(words[i]);
  const std::string folder =
      source.workingDirectory.starts_with('/') ? platform::HostPathToDos(source.workingDirectory) : "";
  return ProgramEntry{source.name, commandLine, std::string(kOn), std::string(kMax), folder};
}

DesktopStartup ReadDesktopStartup(const StartupList& list) {
  const auto scan = platform::ReadAutostartEntries(platform::CurrentDesktop(), platform::MessagesLocale());
  DesktopStartup startup{{}, scan.badFiles};
  for (const platform::AutostartEntry& source : scan.entries) {
    if (source.fileName == kOwnAutostartFile) continue;
    auto entry = ListEntryOf(source);
    if (!entry) {
      ++startup.skippedFiles;
      continue;
    }
    const bool inList =
        std::any_of(list.entries.begin(), list.entries.end(),
                    [&entry](const ProgramEntry& held) { return held.ProgramPath == entry->ProgramPath; });
    startup.entries.push_back({source, std::move(*entry), inList});
  }
  return startup;
}

void AddImportedEntries(ProgramState& state, const std::vector<ImportableEntry>& chosen) {
  for (const ImportableEntry& imported : chosen) {
    if (state.list.Count() >= kMaxEntries) break;
    state.list.entries.push_back(imported.entry);
  }
  state.ConfigChanged = 1;
}

std::vector<std::string> SwitchOffInDesktop(const std::vector<ImportableEntry>& chosen) {
  std::vector<std::string> failed;
  for (const ImportableEntry& imported : chosen) {
    if (platform::WriteHiddenCopy(imported.source.file, imported.source.fileName))
      failed.push_back(imported.entry.ProgramDescription);
  }
  return failed;
}

}  // namespace kavelto
