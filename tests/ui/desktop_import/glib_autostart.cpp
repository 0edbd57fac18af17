/*
 * Uses GLib as the reference for which autostart files a desktop session would start, and for
 * launching one of them. GlibAutostartEntries gathers the .desktop files of the user's and the
 * system's folders, lets the first file of a name win, and gives each a verdict from its keys and
 * conditions. Both entry points first move the process into the session's folder, since relative
 * programs are looked up from there. That folder and the XDG variables belong to the whole
 * process, so nothing else may depend on them meanwhile.
 */
#include "tests/ui/desktop_import/glib_autostart.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

namespace kavelto::testing {
namespace {

namespace fs = std::filesystem;

// The process in a folder while it lasts: GLib reads a relative program and
// Path from the folder it runs in, the session's own.
class InFolder {
 public:
  // The folder to return to is read before the change; the destructor restores it even when a
  // condition throws.
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path previous_;
};

// An unset variable and an empty one look the same to the callers.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

fs::path UserConfigFolder() { return Variable("XDG_CONFIG_HOME"); }

// The user's folder first, then the system's, as the session looks at them.
std::vector<fs::path> AutostartFolders() {
  std::vector<fs::path> folders{UserConfigFolder() / "autostart"};
  // Empty parts are skipped: "/a::/b" gives /a/autostart and /b/autostart.
  std::istringstream system(Variable("XDG_CONFIG_DIRS"));
  for (std::string folder; std::getline(system, folder, ':');)
    if (!folder.empty()) folders.push_back(fs::path(folder) / "autostart");
  return folders;
}

bool IsTrue(const std::string& text) { return text == "true" || text == "1"; }

// AutostartCondition, as GNOME's session reads it: a file of the user's
// configuration folder that must (not) exist, or a settings key.
GlibVerdict GnomeCondition(const std::string& condition) {
  // Split at white space: "if-exists app/on" gives the kind "if-exists" and the argument "app/on".
  std::istringstream words(condition);
  std::string kind, argument;
  words >> kind >> argument;
  if (kind == "if-exists")
    return fs::exists(UserConfigFolder() / argument) ? GlibVerdict::Starts : GlibVerdict::DoesNotStart;
  if (kind == "unless-exists")
    return fs::exists(UserConfigFolder() / argument) ? GlibVerdict::DoesNotStart : GlibVerdict::Starts;
  if (kind == "GSettings") return GlibVerdict::DependsOnSettings;
  // An unknown kind throws instead of getting a verdict, so a test cannot compare against a guess.
  throw std::invalid_argument("no reference for the condition " + condition);
}

// X-KDE-autostart-condition, as Plasma reads it: file:group:key:default, a
// boolean of a file of the user's configuration folder.
GlibVerdict KdeCondition(const std::string& condition) {
  std::vector<std::string> parts;
  std::istringstream fields(condition);
  for (std::string part; std::getline(fields, part, ':');) parts.push_back(part);
  // getline yields no part after a final colon, so "a:b:c:" counts as three and is refused like
  // other wrong shapes.
  if (parts.size() != 4) throw std::invalid_argument("no reference for the condition " + condition);
  g_autoptr(GKeyFile) file = g_key_file_new();
  // The default stands unless the file loads and holds a readable boolean:
  // "apprc:General:Start:true" starts when there is no apprc.
  bool value = IsTrue(parts[3]);
  if (g_key_file_load_from_file(file, (UserConfigFolder() / parts[0]).c_str(), G_KEY_FILE_NONE, nullptr)) {
    // FALSE is returned both for a stored false and for a missing key; only the error tells them
    // apart.
    g_autoptr(GError) missing = nullptr;
    const gboolean stored = g_key_file_get_boolean(file, parts[1].c_str(), parts[2].c_str(), &missing);
    if (!missing) value = stored;
  }
  return value ? GlibVerdict::Starts : GlibVerdict::DoesNotStart;
}

std::string StringKey(GDesktopAppInfo* info, const char* key) {
  g_autofree gchar* value = g_desktop_app_info_get_string(info, key);
  return value ? value : "";
}

// The checks run from the most final to the most conditional, and the first that rules the file
// out decides.
GlibVerdict VerdictOf(const fs::path& file) {
  g_autoptr(GDesktopAppInfo) info = g_desktop_app_info_new_from_filename(file.c_str());
  // Not an application, or its program or TryExec's is not installed.
  if (!info) return GlibVerdict::DoesNotStart;
  // With a null desktop name GLib takes the current one from XDG_CURRENT_DESKTOP.
  if (g_desktop_app_info_get_is_hidden(info) || !g_desktop_app_info_get_show_in(info, nullptr))
    return GlibVerdict::DoesNotStart;
  // Reading an absent key as a boolean gives FALSE too, so without has_key each file lacking it
  // would be held back.
  if (g_desktop_app_info_has_key(info, "X-GNOME-Autostart-enabled") &&
      !g_desktop_app_info_get_boolean(info, "X-GNOME-Autostart-enabled"))
    return GlibVerdict::DoesNotStart;
  if (g_desktop_app_info_has_key(info, "X-GNOME-Autostart-Phase")) return GlibVerdict::DesktopsOwn;
  const std::string gnome = StringKey(info, "AutostartCondition");
  // Only Starts lets the check go on to the KDE condition, so a file with both must meet both;
  // DependsOnSettings is returned as it is.
  if (!gnome.empty() && GnomeCondition(gnome) != GlibVerdict::Starts) return GnomeCondition(gnome);
  const std::string kde = StringKey(info, "X-KDE-autostart-condition");
  return kde.empty() ? GlibVerdict::Starts : KdeCondition(kde);
}

// Reads the key file directly, so an entry that GLib refuses to load as an application can still
// have its name.
std::string NameOf(const fs::path& file) {
  g_autoptr(GKeyFile) keys = g_key_file_new();
  if (!g_key_file_load_from_file(keys, file.c_str(), G_KEY_FILE_NONE, nullptr)) return {};
  g_autofree gchar* name = g_key_file_get_locale_string(keys, G_KEY_FILE_DESKTOP_GROUP,
                                                        G_KEY_FILE_DESKTOP_KEY_NAME, nullptr, nullptr);
  return name ? name : "";
}

}  // namespace

std::vector<GlibAutostartEntry> GlibAutostartEntries(const fs::path& sessionFolder) {
  const InFolder inSessionFolder(sessionFolder);
  // emplace keeps the first path for a file name, and the user's folder comes first, so the user's
  // copy hides the system's even when it is marked hidden. The map also sorts the result by file
  // name.
  std::map<std::string, fs::path> counting;
  for (const fs::path& folder : AutostartFolders()) {
    // With the error code, a missing autostart folder is skipped instead of throwing.
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
      if (it->path().extension() == ".desktop") counting.emplace(it->path().filename().string(), it->path());
  }
  std::vector<GlibAutostartEntry> entries;
  for (const auto& [fileName, file] : counting)
    entries.push_back({fileName, file, NameOf(file), VerdictOf(file)});
  return entries;
}

bool LaunchWithGlib(const fs::path& file, const fs::path& sessionFolder, std::string& error) {
  // Has to come before loading, as GLib already looks for the program then.
  const InFolder inSessionFolder(sessionFolder);
  g_autoptr(GDesktopAppInfo) info = g_desktop_app_info_new_from_filename(file.c_str());
  if (!info) {
    error = "GLib does not load it";
    return false;
  }
  g_autoptr(GError) failure = nullptr;
  // Success means that the process was started, not that it went on to run well.
  const bool started = g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &failure);
  if (!started) error = failure ? failure->message : "no reason given";
  return started;
}

// A null result means the GLib loaded at run time is recent enough, whatever version the headers
// had.
bool GlibFindsARelativeProgramFromPath() { return glib_check_version(2, 76, 0) == nullptr; }

}  // namespace kavelto::testing
