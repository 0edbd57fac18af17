#include "app/startlist/desktop_import.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "app/startlist/session_autostart.h"
#include "platform/base/path_search.h"
#include "platform/desktop/autostart_folders.h"
#include "platform/desktop/desktop_entry_file.h"
#include "platform/desktop/entry_terminal.h"
#include "platform/dos/dos_paths.h"
#include "platform/exec/command_line.h"
#include "platform/exec/program_name.h"

namespace kavelto {
namespace {

namespace fs = std::filesystem;

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home == '/' ? home : "/";
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0;
}

// The folder the entry runs in: Path, from the home folder when relative, or
// the home folder itself.
std::string HostFolderOf(const platform::AutostartEntry& source) {
  const std::string& path = source.workingDirectory;
  if (path.empty()) return HomeFolder();
  return path.starts_with('/') ? path : (fs::path(HomeFolder()) / path).lexically_normal().string();
}

// The DOS path of a host folder on the drive a run starts from, since a run
// enters an entry's folder on that drive only; another drive where that one
// does not hold it. Empty when no drive holds it.
std::string DosFolderOf(const std::string& hostFolder) {
  const std::string runDrive = platform::ExecutableDirectory().substr(0, 2);
  const auto root = runDrive.size() == 2 ? platform::DriveRoot(runDrive[0]) : std::nullopt;
  const fs::path relative = root ? fs::path(hostFolder).lexically_relative(*root) : fs::path();
  if (platform::NameNoDosPathCanHold(hostFolder)) return {};
  if (relative.empty() || relative.string().starts_with("..")) return platform::HostPathToDos(hostFolder);
  std::string dos = runDrive + "\\";
  if (relative != ".") dos += relative.string();
  std::replace(dos.begin(), dos.end(), '/', '\\');
  return dos;
}

// The host path of the entry's program: a name as the PATH finds it, a relative
// path from the folder it runs in. Empty when it is not an installed program.
std::string ProgramFileOf(const std::string& word, const std::string& hostFolder) {
  std::string file;
  if (word.find('/') == std::string::npos)
    file = platform::SearchPath(word).value_or("");
  else
    file = word.starts_with('/') ? word : (fs::path(hostFolder) / word).lexically_normal().string();
  return IsExecutableFile(file) ? file : "";
}

// The program as the command line names it: its host path, or /usr/bin/env and
// its host path where a dot in its file name would make it a document, or a
// double quote end it (the program's own word cannot hold one).
std::string ProgramWord(const std::string& file) {
  if (platform::NamesAHostProgram(file) && file.find('"') == std::string::npos)
    return file.find_first_of(" \t") == std::string::npos ? file : "\"" + file + "\"";
  const auto env = platform::SearchPath("env");
  if (!env || !platform::NamesAHostProgram(*env) || file.find('=') != std::string::npos) return {};
  return *env + " " + platform::HostArgumentText(file);
}

// The words the entry starts: its own, after its terminal where it has one.
std::variant<std::vector<std::string>, ImportRefusal> StartedWords(const platform::AutostartEntry& source) {
  if (!source.terminal) return source.execWords;
  auto words = platform::EntryTerminalWords();
  if (!words) return ImportRefusal::NoTerminal;
  words->insert(words->end(), source.execWords.begin(), source.execWords.end());
  return *std::move(words);
}

}  // namespace

std::optional<int> KeptDelay(std::string_view delay) {
  if (delay.empty() || delay.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  unsigned long seconds = 0;
  const auto read = std::from_chars(delay.data(), delay.data() + delay.size(), seconds);
  if (read.ec != std::errc() || seconds > EntryConditions::kMaxSeconds) return std::nullopt;
  return static_cast<int>(seconds);
}

std::variant<ProgramEntry, ImportRefusal> ListEntryOf(const platform::AutostartEntry& source) {
  const auto& words = source.execWords;
  if (words.empty()) return ImportRefusal::NoProgram;
  for (const std::string& word : words)
    if (platform::HoldsControlCharacter(word)) return ImportRefusal::ControlCharacter;
  if (platform::HoldsControlCharacter(source.workingDirectory)) return ImportRefusal::ControlCharacter;
  const std::string hostFolder = HostFolderOf(source);
  const std::string folder = IsFolder(hostFolder) ? DosFolderOf(hostFolder) : "";
  if (folder.empty()) return ImportRefusal::MissingFolder;
  if (ProgramFileOf(words.front(), hostFolder).empty()) return ImportRefusal::NoProgram;
  auto started = StartedWords(source);
  if (const auto* why = std::get_if<ImportRefusal>(&started)) return *why;
  const auto& startedWords = std::get<std::vector<std::string>>(started);
  const std::string program = ProgramFileOf(startedWords.front(), hostFolder);
  std::string commandLine = program.empty() ? "" : ProgramWord(program);
  if (commandLine.empty()) return ImportRefusal::NoProgram;
  for (std::size_t i = 1; i < startedWords.size(); ++i)
    commandLine += " " + platform::HostArgumentText(startedWords[i]);
  return ProgramEntry{
      source.name,      commandLine,
      std::string(kOn), std::string(kMax),
      folder,           EntryConditions{KeptDelay(source.delay).value_or(0), std::nullopt, std::nullopt}};
}

DesktopStartup ReadDesktopStartup(const StartupList& list) {
  const auto scan = platform::ReadAutostartEntries(platform::CurrentDesktop(), platform::MessagesLocale());
  DesktopStartup startup{{}, scan.badFiles, {}};
  for (const platform::AutostartEntry& source : scan.entries) {
    if (source.fileName == kOwnAutostartFile) continue;
    auto made = ListEntryOf(source);
    if (const auto* why = std::get_if<ImportRefusal>(&made)) {
      startup.skipped.push_back({source.name, *why});
      continue;
    }
    auto& entry = std::get<ProgramEntry>(made);
    const bool inList =
        std::any_of(list.entries.begin(), list.entries.end(),
                    [&entry](const ProgramEntry& held) { return held.ProgramPath == entry.ProgramPath; });
    startup.entries.push_back({source, std::move(entry), inList});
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

void SwitchOffOnceSaved(ProgramState& state, const std::vector<ImportableEntry>& chosen) {
  for (const ImportableEntry& imported : chosen)
    state.pendingSwitchOffs.push_back(
        {imported.source.fileName, imported.source.file.string(), imported.entry});
}

std::vector<std::string> SwitchOffSavedEntries(ProgramState& state) {
  std::vector<std::string> failed;
  const auto& saved = state.list.entries;
  for (const PendingSwitchOff& pending : state.pendingSwitchOffs) {
    if (std::find(saved.begin(), saved.end(), pending.entry) == saved.end()) continue;
    if (platform::WriteHiddenCopy(pending.file, pending.fileName))
      failed.push_back(pending.entry.ProgramDescription);
  }
  state.pendingSwitchOffs.clear();
  return failed;
}

}  // namespace kavelto
