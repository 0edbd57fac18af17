#include "platform/desktop/desktop_entries.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/state_resets.h"
#include "platform/desktop/desktop_entry_file.h"
#include "platform/desktop/exec_line.h"
#include "platform/dos/folder_stamp.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The keys of an entry's [Desktop Entry] group that tell what it starts.
struct DesktopEntry {
  std::string exec, tryExec, icon, startupWMClass;
};

std::string_view FileName(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string Environment(const char* name, std::string fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

std::vector<fs::path> ApplicationFolders() {
  const char* home = std::getenv("HOME");
  std::vector<fs::path> folders{
      fs::path(Environment("XDG_DATA_HOME", home ? std::string(home) + "/.local/share" : "")) /
      "applications"};
  const std::string dirs = Environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  for (std::size_t start = 0; start <= dirs.size();) {
    const auto colon = std::min(dirs.find(':', start), dirs.size());
    if (colon > start) folders.push_back(fs::path(dirs.substr(start, colon - start)) / "applications");
    start = colon + 1;
  }
  return folders;
}

// The .desktop files below a folder in name order, so that the first match does
// not depend on the order the file system lists them in, with the stamps of the
// folders walked.
struct FolderTree {
  std::vector<fs::path> files;
  std::vector<std::pair<std::string, FolderStamp>> folders;
};

FolderTree DesktopFiles(const fs::path& folder) {
  FolderTree tree;
  if (const auto stamp = FolderStampOf(folder.string())) tree.folders.emplace_back(folder.string(), *stamp);
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->path().extension() == ".desktop") tree.files.push_back(it->path());
    if (const auto stamp = it->is_directory(error) ? FolderStampOf(it->path().string()) : std::nullopt)
      tree.folders.emplace_back(it->path().string(), *stamp);
  }
  std::sort(tree.files.begin(), tree.files.end());
  return tree;
}

DesktopEntry ReadEntry(const fs::path& file) {
  const auto parsed = DesktopEntryFile::Read(file);
  if (!parsed) return {};
  return {parsed->String(kDesktopEntryGroup, "Exec"), parsed->String(kDesktopEntryGroup, "TryExec"),
          parsed->String(kDesktopEntryGroup, "Icon"), parsed->String(kDesktopEntryGroup, "StartupWMClass")};
}

// The program an Exec value runs: its first word, past an "env" and the
// variables it sets.
std::string ExecProgram(std::string_view exec) {
  const auto words = ExecWords(exec);
  if (!words) return {};
  for (const std::string& word : *words) {
    const bool setsVariable = word.find('=') != std::string::npos && !word.starts_with('/');
    if (word != "env" && !setsVariable) return word;
  }
  return {};
}

// The entries of an applications folder, in file order: each
// file is read once and kept while no folder of the tree changes (desktop files
// are installed and replaced whole, which changes their folder).
struct EntryIndex {
  struct Entry {
    std::string tryExecName, execName, icon;
    std::vector<std::string> appIds;  // StartupWMClass, then the file's name
  };
  std::vector<std::pair<std::string, FolderStamp>> folders;
  std::vector<Entry> entries;

  bool IsCurrent() const {
    return std::all_of(folders.begin(), folders.end(),
                       [](const auto& folder) { return FolderStampOf(folder.first) == folder.second; });
  }
  bool IsSettled() const {
    return std::all_of(folders.begin(), folders.end(),
                       [](const auto& folder) { return platform::IsSettled(folder.second); });
  }
};

EntryIndex IndexOf(const std::string& folder) {
  FolderTree tree = DesktopFiles(folder);
  EntryIndex index{std::move(tree.folders), {}};
  for (const fs::path& file : tree.files) {
    const DesktopEntry entry = ReadEntry(file);
    if (entry.exec.empty() && entry.tryExec.empty()) continue;
    std::vector<std::string> appIds;
    if (!entry.startupWMClass.empty()) appIds.push_back(entry.startupWMClass);
    appIds.push_back(file.stem().string());
    index.entries.push_back({std::string(FileName(entry.tryExec)),
                             std::string(FileName(ExecProgram(entry.exec))), entry.icon, std::move(appIds)});
  }
  return index;
}

class EntryIndexes {
 public:
  using Entry = EntryIndex::Entry;

  // The first entry of folder that starts programName and passes wanted.
  template <typename Wanted>
  std::optional<Entry> EntryIn(const std::string& folder, std::string_view programName, Wanted wanted) {
    std::lock_guard lock(mutex_);
    auto known = indexes_.find(folder);
    if (known == indexes_.end() || !known->second.IsCurrent()) {
      EntryIndex index = IndexOf(folder);
      if (!index.IsSettled()) return EntryOf(index, programName, wanted);
      known = indexes_.insert_or_assign(folder, std::move(index)).first;
    }
    return EntryOf(known->second, programName, wanted);
  }

 private:
  template <typename Wanted>
  static std::optional<Entry> EntryOf(const EntryIndex& index, std::string_view programName, Wanted wanted) {
    for (const auto& entry : index.entries) {
      if ((entry.tryExecName == programName || entry.execName == programName) && wanted(entry)) return entry;
    }
    return std::nullopt;
  }

  std::mutex mutex_;
  std::map<std::string, EntryIndex> indexes_;

 public:
  void ForgetAll() {
    std::lock_guard lock(mutex_);
    indexes_.clear();
  }
};

EntryIndexes& TheIndexes() {
  static EntryIndexes indexes;
  return indexes;
}

}  // namespace

std::optional<std::string> DesktopEntryIcon(std::string_view program) {
  const std::string_view name = FileName(program);
  if (name.empty()) return std::nullopt;
  for (const fs::path& folder : ApplicationFolders()) {
    const auto entry = TheIndexes().EntryIn(folder.string(), name,
                                            [](const EntryIndex::Entry& e) { return !e.icon.empty(); });
    if (entry) return entry->icon;
  }
  return std::nullopt;
}

std::vector<std::string> ExpectedAppIds(std::string_view program) {
  const std::string_view name = FileName(program);
  if (name.empty()) return {};
  for (const fs::path& folder : ApplicationFolders()) {
    auto entry = TheIndexes().EntryIn(folder.string(), name, [](const EntryIndex::Entry&) { return true; });
    if (!entry) continue;
    if (std::find(entry->appIds.begin(), entry->appIds.end(), name) == entry->appIds.end())
      entry->appIds.emplace_back(name);
    return std::move(entry->appIds);
  }
  return {std::string(name)};
}

void ForgetDesktopEntries() { TheIndexes().ForgetAll(); }
const StateReset kDesktopEntriesReset(&ForgetDesktopEntries);

}  // namespace platform
