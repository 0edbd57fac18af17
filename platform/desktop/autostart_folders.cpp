/*
 * Resolves and writes autostart entries. The order in which AutostartFolders lists folders is the
 * precedence: AutostartFileThatCounts takes the first regular file it meets. Both writers end in
 * WriteUserEntry, which replaces the user's file atomically; WriteHiddenCopy first reads, checks
 * and edits the source text.
 */
#include "platform/desktop/autostart_folders.h"

#include <sstream>
#include <string>

#include "platform/desktop/desktop_entry_file.h"
#include "platform/desktop/xdg_folders.h"
#include "platform/profile/atomic_replace.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

bool IsHiddenKey(std::string_view line) {
  while (line.starts_with(' ') || line.starts_with('\t')) line.remove_prefix(1);
  if (!line.starts_with("Hidden")) return false;
  // What follows the name must be blanks, if any, and then '=': "Hidden = false" matches, while
  // "Hidden[de]=true" and "HiddenX=true" do not.
  line.remove_prefix(6);
  while (line.starts_with(' ') || line.starts_with('\t')) line.remove_prefix(1);
  return line.starts_with('=');
}

// The entry's text with every Hidden key of its main group replaced by one
// Hidden=true right below the group's header; other lines stay as they are.
std::string WithHiddenTrue(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  bool inMainGroup = false;
  for (std::string line; std::getline(in, line);) {
    const bool header = line.starts_with('[');
    if (header) inMainGroup = line.starts_with("[Desktop Entry]");
    // Old Hidden lines are dropped so that none of them can contradict the one added below the
    // header; in other groups they are kept.
    if (inMainGroup && !header && IsHiddenKey(line)) continue;
    out += line + "\n";
    if (header && inMainGroup) out += "Hidden=true\n";
  }
  return out;
}

}  // namespace

fs::path UserAutostartFolder() {
  const fs::path home = ConfigHome();
  return home.empty() ? fs::path() : home / "autostart";
}

std::vector<fs::path> AutostartFolders() {
  std::vector<fs::path> folders;
  if (const fs::path user = UserAutostartFolder(); !user.empty()) folders.push_back(user);
  for (const fs::path& dir : ConfigDirs()) folders.push_back(dir / "autostart");
  return folders;
}

std::optional<fs::path> AutostartFileThatCounts(std::string_view fileName) {
  for (const fs::path& folder : AutostartFolders()) {
    std::error_code error;
    const fs::path file = folder / fileName;
    if (fs::is_regular_file(file, error)) return file;
  }
  return std::nullopt;
}

std::error_code WriteHiddenCopy(const fs::path& source, std::string_view fileName) {
  // The whole text is in memory before anything is written, which is what lets source be the file
  // being replaced.
  const auto text = ReadDesktopEntryText(source);
  if (!text) return std::make_error_code(std::errc::no_such_file_or_directory);
  // The caller can tell this case by invalid_argument: the source was read but did not parse, and
  // nothing has been written.
  if (!DesktopEntryFile::Parse(*text)) return std::make_error_code(std::errc::invalid_argument);
  return WriteUserEntry(fileName, WithHiddenTrue(*text));
}

std::error_code WriteUserEntry(std::string_view fileName, std::string_view text) {
  const fs::path folder = UserAutostartFolder();
  if (folder.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return error;
  return profile::ReplaceFileAtomically((folder / fileName).string(), text);
}

}  // namespace platform
