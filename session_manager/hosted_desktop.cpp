#include "session_manager/hosted_desktop.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/desktop/desktop_entry_file.h"
#include "platform/desktop/exec_line.h"
#include "platform/exec/command_line.h"
#include "platform/exec/program_lookup.h"

namespace session_manager {
namespace {

namespace fs = std::filesystem;

// The xsessions folders of $XDG_DATA_DIRS, most important first.
std::vector<fs::path> SessionEntryFolders() {
  const char* value = std::getenv("XDG_DATA_DIRS");
  const std::string_view dirs = value != nullptr && *value != '\0' ? value : "/usr/local/share:/usr/share";
  std::vector<fs::path> folders;
  for (std::size_t start = 0; start <= dirs.size();) {
    const auto colon = std::min(dirs.find(':', start), dirs.size());
    const auto folder = dirs.substr(start, colon - start);
    if (folder.starts_with('/')) folders.push_back(fs::path(folder) / "xsessions");
    start = colon + 1;
  }
  return folders;
}

// The file a program word names: a path, or a name on the PATH; with its
// symbolic links resolved.
std::optional<fs::path> ProgramFile(const std::string& word) {
  const auto path = word.find('/') == std::string::npos ? platform::SearchHostPath(word) : word;
  if (!path) return std::nullopt;
  std::error_code error;
  const fs::path file = fs::canonical(*path, error);
  if (error) return std::nullopt;
  return file;
}

std::optional<fs::path> EntryProgram(const platform::DesktopEntryFile& entry, std::string_view key) {
  const auto words = platform::ExecWords(entry.String(platform::kDesktopEntryGroup, key));
  if (!words || words->empty()) return std::nullopt;
  return ProgramFile(words->front());
}

// The .desktop files of a folder in the order of their names, so that the same
// entry wins at every start.
std::vector<fs::path> EntriesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& file : fs::directory_iterator(folder, error))
    if (file.path().extension() == ".desktop") files.push_back(file.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The desktops whose session manager is no XSMP manager, by their DesktopNames.
constexpr std::array<std::string_view, 1> kDesktopsWithoutXsmp{"LXQt"};

DesktopPrograms ProgramsOf(const std::vector<std::string>& names) {
  for (const auto& name : names)
    if (std::find(kDesktopsWithoutXsmp.begin(), kDesktopsWithoutXsmp.end(), name) !=
        kDesktopsWithoutXsmp.end())
      return DesktopPrograms::HeldByKavelto;
  return DesktopPrograms::HeldByItsManager;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : ":") + name;
  return joined;
}

}  // namespace

std::optional<HostedDesktop> DesktopStartedBy(std::string_view commandLine) {
  const auto words = platform::SplitCommandLine(commandLine);
  if (words.empty()) return std::nullopt;
  const auto lookup = platform::FindProgram(words.front());
  if (lookup.error != 0 || lookup.leadingWords.empty()) return std::nullopt;
  const auto program = ProgramFile(lookup.leadingWords.front());
  if (!program) return std::nullopt;

  std::set<std::string> seen;  // an entry of a more important folder hides one of the same name
  for (const auto& folder : SessionEntryFolders()) {
    for (const auto& file : EntriesIn(folder)) {
      const std::string name = file.filename().string();
      if (!seen.insert(name).second) continue;
      const auto entry = platform::DesktopEntryFile::Read(file);
      if (!entry || entry->Boolean(platform::kDesktopEntryGroup, "Hidden")) continue;
      const auto names = entry->Strings(platform::kDesktopEntryGroup, "DesktopNames");
      if (names.empty()) continue;
      if (EntryProgram(*entry, "Exec") != program && EntryProgram(*entry, "TryExec") != program) continue;
      return HostedDesktop{Joined(names), name.substr(0, name.size() - std::string_view(".desktop").size()),
                           ProgramsOf(names)};
    }
  }
  return std::nullopt;
}

}  // namespace session_manager
