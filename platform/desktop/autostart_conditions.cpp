#include "platform/desktop/autostart_conditions.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/desktop/xdg_folders.h"
#include "platform/dos/text_case.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The first word of text, and text after it.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
  text = Trimmed(text);
  const auto blank = std::min(text.find_first_of(" \t"), text.size());
  return {text.substr(0, blank), Trimmed(text.substr(blank))};
}

StartCondition HoldsWhen(bool holds) { return holds ? StartCondition::Holds : StartCondition::Fails; }

bool ExistsInConfig(std::string_view name) {
  const fs::path file = name.starts_with('/') ? fs::path(name) : ConfigHome() / name;
  struct stat info;
  return stat(file.c_str(), &info) == 0;
}

// A boolean as KDE's configuration reads one.
std::optional<bool> KdeBoolean(std::string_view value) {
  const std::string lower = LCase(Trimmed(value));
  if (lower == "true" || lower == "on" || lower == "yes" || lower == "1") return true;
  if (lower == "false" || lower == "off" || lower == "no" || lower == "0") return false;
  return std::nullopt;
}

// The value of key in [group] of a configuration file; nullopt when absent.
std::optional<std::string> ConfigValue(const fs::path& file, std::string_view group, std::string_view key) {
  std::ifstream in(file);
  bool inGroup = false;
  for (std::string line; std::getline(in, line);) {
    const std::string_view text = Trimmed(line);
    if (text.starts_with('[')) {
      inGroup = text == "[" + std::string(group) + "]";
    } else if (inGroup && text.find('=') != std::string_view::npos) {
      const auto equals = text.find('=');
      if (Trimmed(text.substr(0, equals)) == key) return std::string(Trimmed(text.substr(equals + 1)));
    }
  }
  return std::nullopt;
}

}  // namespace

StartCondition GnomeStartCondition(std::string_view condition, const std::vector<std::string>& desktops) {
  const auto [kind, rest] = FirstWord(condition);
  if (kind.empty()) return StartCondition::Holds;
  if (kind == "if-exists" && !rest.empty()) return HoldsWhen(ExistsInConfig(rest));
  if (kind == "unless-exists" && !rest.empty()) return HoldsWhen(!ExistsInConfig(rest));
  if (kind != "GNOME3") return StartCondition::Unknown;
  const auto [test, session] = FirstWord(rest);
  const bool inSession =
      std::any_of(desktops.begin(), desktops.end(),
                  [session = session](const std::string& name) { return EqualsIgnoreCase(name, session); });
  if (test == "if-session" && !session.empty()) return HoldsWhen(inSession);
  if (test == "unless-session" && !session.empty()) return HoldsWhen(!inSession);
  return StartCondition::Unknown;
}

StartCondition KdeStartCondition(std::string_view condition) {
  condition = Trimmed(condition);
  if (condition.empty()) return StartCondition::Holds;
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const auto colon = condition.find(':', start);
    parts.push_back(condition.substr(start, colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (parts.size() != 4 || parts[0].empty() || parts[0].find('/') != std::string_view::npos)
    return StartCondition::Unknown;
  const auto fallback = KdeBoolean(parts[3]);
  if (!fallback) return StartCondition::Unknown;
  std::vector<fs::path> folders{ConfigHome()};
  for (const fs::path& folder : ConfigDirs()) folders.push_back(folder);
  for (const fs::path& folder : folders) {
    if (folder.empty()) continue;
    if (const auto value = ConfigValue(folder / parts[0], parts[1], parts[2])) {
      if (const auto flag = KdeBoolean(*value)) return HoldsWhen(*flag);
    }
  }
  return HoldsWhen(*fallback);
}

}  // namespace platform
