#include "platform/desktop/desktop_entries.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/desktop/desktop_entry_file.h"
#include "platform/desktop/exec_line.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The keys of an entry's [Desktop Entry] group that tell what it starts.
struct DesktopEntry {
  std::string exec, tryExec, icon;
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

// The .desktop files below a folder, in name order, so that the first match
// does not depend on the order the file system lists them in.
std::vector<fs::path> DesktopFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->path().extension() == ".desktop") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

DesktopEntry ReadEntry(const fs::path& file) {
  const auto parsed = DesktopEntryFile::Read(file);
  if (!parsed) return {};
  return {parsed->String(kDesktopEntryGroup, "Exec"), parsed->String(kDesktopEntryGroup, "TryExec"),
          parsed->String(kDesktopEntryGroup, "Icon")};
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

bool Starts(const DesktopEntry& entry, std::string_view programName) {
  return FileName(entry.tryExec) == programName || FileName(ExecProgram(entry.exec)) == programName;
}

}  // namespace

std::optional<std::string> DesktopEntryIcon(std::string_view program) {
  const std::string_view name = FileName(program);
  if (name.empty()) return std::nullopt;
  for (const fs::path& folder : ApplicationFolders()) {
    for (const fs::path& file : DesktopFiles(folder)) {
      const DesktopEntry entry = ReadEntry(file);
      if (!entry.icon.empty() && Starts(entry, name)) return entry.icon;
    }
  }
  return std::nullopt;
}

}  // namespace platform
