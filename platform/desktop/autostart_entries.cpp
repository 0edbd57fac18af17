#include "platform/desktop/autostart_entries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/base/path_search.h"
#include "platform/desktop/autostart_conditions.h"
#include "platform/desktop/autostart_folders.h"
#include "platform/desktop/desktop_entry_file.h"
#include "platform/desktop/exec_line.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> items;
  for (std::size_t start = 0; start <= text.size();) {
    const auto end = std::min(text.find(separator, start), text.size());
    // Empty items are dropped: "A::B:" gives A and B, and an empty text gives no items.
    if (end > start) items.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

bool Meets(const std::vector<std::string>& listed, const std::vector<std::string>& desktops) {
  return std::any_of(listed.begin(), listed.end(), [&desktops](const std::string& name) {
    return std::find(desktops.begin(), desktops.end(), name) != desktops.end();
  });
}

bool IsInstalled(const std::string& program) {
  if (program.find('/') == std::string::npos) return SearchPath(program).has_value();
  struct stat info;
  // stat follows symbolic links, and the regular-file test is needed because a directory can pass
  // X_OK too.
  return stat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(program.c_str(), X_OK) == 0;
}

bool StartsHere(const DesktopEntryFile& entry, const std::vector<std::string>& desktops) {
  const auto key = [&entry](std::string_view name) { return entry.Strings(kDesktopEntryGroup, name); };
  if (entry.HasKey(kDesktopEntryGroup, "OnlyShowIn") && !Meets(key("OnlyShowIn"), desktops)) return false;
  if (Meets(key("NotShowIn"), desktops)) return false;
  const std::string tryExec = entry.String(kDesktopEntryGroup, "TryExec");
  if (!tryExec.empty() && !IsInstalled(tryExec)) return false;
  if (entry.HasKey(kDesktopEntryGroup, "X-GNOME-Autostart-enabled") &&
      !entry.Boolean(kDesktopEntryGroup, "X-GNOME-Autostart-enabled"))
    return false;
  return entry.String(kDesktopEntryGroup, "X-GNOME-Autostart-Phase").empty();
}

// Fails when a condition fails; Unknown when none fails and one cannot be told.
StartCondition ConditionsOf(const DesktopEntryFile& entry, const std::vector<std::string>& desktops) {
  const StartCondition gnome =
      GnomeStartCondition(entry.String(kDesktopEntryGroup, "AutostartCondition"), desktops);
  const StartCondition kde = KdeStartCondition(entry.String(kDesktopEntryGroup, "X-KDE-autostart-condition"));
  if (gnome == StartCondition::Fails || kde == StartCondition::Fails) return StartCondition::Fails;
  return gnome == StartCondition::Unknown || kde == StartCondition::Unknown ? StartCondition::Unknown
                                                                            : StartCondition::Holds;
}

std::string DelayOf(const DesktopEntryFile& entry) {
  const std::string gnome = entry.String(kDesktopEntryGroup, "X-GNOME-Autostart-Delay");
  return gnome.empty() ? entry.String(kDesktopEntryGroup, "X-MATE-Autostart-Delay") : gnome;
}

// The names of the .desktop files of every autostart folder, each once.
std::set<std::string> EntryNames() {
  std::set<std::string> names;
  for (const fs::path& folder : AutostartFolders()) {
    std::error_code error;
    // A folder that is missing or fails midway ends its own loop only; names already found stay
    // and the next folder starts with a fresh error.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      if (it->path().extension() == ".desktop") names.insert(it->path().filename().string());
    }
  }
  return names;
}

}  // namespace

AutostartScan ReadAutostartEntries(std::string_view currentDesktop, std::string_view locale) {
  const std::vector<std::string> desktops = Split(currentDesktop, ':');
  AutostartScan scan;
  for (const std::string& fileName : EntryNames()) {
    const auto file = AutostartFileThatCounts(fileName);
    if (!file) continue;
    const auto entry = DesktopEntryFile::Read(*file);
    // An override that only hides an entry needs nothing else.
    if (entry && entry->Boolean(kDesktopEntryGroup, "Hidden")) continue;
    const std::string name = entry ? entry->LocaleString(kDesktopEntryGroup, "Name", locale) : "";
    const ExecFieldValues fields{entry ? entry->LocaleString(kDesktopEntryGroup, "Icon", locale) : "", name,
                                 file->string()};
    const auto words = entry ? ExecWords(entry->String(kDesktopEntryGroup, "Exec"), fields) : std::nullopt;
    if (!words || name.empty() || entry->String(kDesktopEntryGroup, "Type") != "Application") {
      ++scan.badFiles;
      continue;
    }
    if (!StartsHere(*entry, desktops)) continue;
    const StartCondition condition = ConditionsOf(*entry, desktops);
    if (condition == StartCondition::Fails) continue;
    scan.entries.push_back({fileName, *file, name, *words, entry->String(kDesktopEntryGroup, "Path"),
                            condition == StartCondition::Unknown, DelayOf(*entry),
                            entry->Boolean(kDesktopEntryGroup, "Terminal")});
  }
  return scan;
}

std::string CurrentDesktop() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  return desktop ? desktop : "";
}

}  // namespace platform
