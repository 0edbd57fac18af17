#include "app/startlist/session_autostart.h"

#include <filesystem>
#include <system_error>

#include "platform/base/path_search.h"
#include "platform/desktop/autostart_switch.h"
#include "platform/desktop/desktop_entry_file.h"
#include "platform/desktop/exec_line.h"

namespace kavelto {
namespace {

namespace fs = std::filesystem;

// Compares the files themselves, following links, rather than the path texts. An error, such as a
// missing file, gives false, and CommandFor then keeps the full path.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

std::string CommandFor(const std::string& executable) {
  const std::string name = fs::path(executable).filename().string();
  const auto onPath = platform::SearchPath(name);
  return onPath && SameFile(*onPath, executable) ? name : executable;
}

}  // namespace

std::string OwnAutostartEntry(const std::string& ownExecutable) {
  const std::string command = CommandFor(ownExecutable);
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Kavelto\n"
         "Comment=Start the programs of the start-up list\n"
         "Comment[fr]=Lancer les programmes de la liste de démarrage\n"
         "Exec=" +
         platform::ExecValueOf(command) + "\nTryExec=" + platform::EscapedString(command) +
         "\nIcon=kavelto\nTerminal=false\n";
}

bool StartsWithDesktopSession() { return platform::AutostartEnabled(kOwnAutostartFile); }

bool SetStartWithDesktopSession(bool on) {
  // The platform calls return a value that tests true on failure, hence the negation.
  if (!on) return !platform::DisableAutostart(kOwnAutostartFile);
  std::error_code error;
  // On Linux this link leads to the running executable; if it cannot be read, no entry is written.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return false;
  return !platform::EnableAutostart(kOwnAutostartFile, OwnAutostartEntry(self.string()));
}

}  // namespace kavelto
