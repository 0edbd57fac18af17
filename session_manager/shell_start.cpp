#include "session_manager/shell_start.h"

#include <cstdlib>

#include "platform/dos/text_case.h"
#include "platform/exec/host_programs.h"
#include "platform/exec/winexec.h"
#include "platform/profile/profile.h"
#include "platform/session/session_shell_mark.h"
#include "platform/system/host_programs_file.h"
#include "platform/system/windows_directory.h"
#include "session_manager/self_start.h"

namespace session_manager {
namespace {

constexpr std::string_view kFallbackShell = "progman.exe";
constexpr unsigned kLastError = platform::kLastWinExecError;
constexpr std::size_t kBuffer = 255;

std::string ErrorName(unsigned error) {
  switch (error) {
    case platform::kFileNotFound:
      return "file not found";
    case platform::kPathNotFound:
      return "path not found";
    case platform::kAccessDenied:
      return "access denied";
    case platform::kOutOfMemory:
      return "out of memory";
    case platform::kNotAnExecutable:
      return "not a program";
    default:
      return "error " + std::to_string(error);
  }
}

// Starts the command in the environment its kind of shell wants, with the
// session shell's mark; the WinExec answer.
unsigned StartIn(const ShellEnvironment& environment, std::string_view command, ShellStart& result) {
  result.desktop = DesktopStartedBy(command);
  environment.PrepareFor(result.desktop);
  const unsigned answer = platform::StartSessionShell(command, platform::SW_SHOWNORMAL);
  if (answer > kLastError) {
    result.started = true;
    result.process = static_cast<pid_t>(answer);
  }
  return answer;
}

// A login to a Wayland session (the display manager's wayland-sessions entry)
// has no X display for an X desktop: its Program Manager is a compositor, of
// its own key in the host-program table.
bool WaylandLogin() {
  const char* type = std::getenv("XDG_SESSION_TYPE");
  return type != nullptr && std::string_view(type) == "wayland";
}
constexpr std::string_view kSessionSection = "Session";
constexpr std::string_view kWaylandKey = "wayland";

// What progman.exe starts: its row of the host-program table (in a Wayland
// login, [Session] wayland=), or, when the row is empty or missing, the host's
// session program found now, so that a desktop installed after the first start
// is found at the next. Empty when there is none.
std::string ProgramManager() {
  if (WaylandLogin()) {
    const std::string row = platform::GetPrivateProfileString(kSessionSection, kWaylandKey, "", kBuffer,
                                                              platform::kHostProgramsFile);
    return row.empty() ? platform::FirstHostWaylandSessionProgram() : row;
  }
  if (!platform::HostProgramFor(kFallbackShell).empty()) return std::string(kFallbackShell);
  return platform::FirstHostSessionProgram();
}

// The shell as it starts: progman.exe as ProgramManager says.
std::string ShellCommand(const std::string& shell) {
  return platform::LCase(shell) == kFallbackShell ? ProgramManager() : shell;
}

// Where the user says what progman.exe is.
std::string ProgramManagerRow() {
  const std::string row = WaylandLogin()
                              ? "[" + std::string(kSessionSection) + "] " + std::string(kWaylandKey)
                              : "[Programs] " + std::string(kFallbackShell);
  return row + "= of " + platform::WindowsDirectoryHostPath() + "/" +
         std::string(platform::kHostProgramsFile);
}

// Password protection is on: the shell is the password prompt, and the desktop
// must not start without it.
bool PasswordProtected() {
  return platform::GetPrivateProfileString("Trellon", "Security", "", kBuffer, "win.ini") == "Enabled";
}

}  // namespace

ShellStart StartShell(const ShellEnvironment& environment) {
  const std::string shell = platform::GetPrivateProfileString("boot", "shell", "", kBuffer, "system.ini");
  ShellStart result;
  if (shell.empty()) {
    result.complaint = "system.ini names no shell in [boot] shell=";
  } else if (StartsThisSession(shell)) {
    result.complaint = "The shell \"" + shell + "\" of system.ini is kavelto-session itself";
  } else if (const std::string command = ShellCommand(shell); command.empty()) {
    result.complaint = "The shell \"" + shell +
                       "\" of system.ini cannot start: no desktop session program is "
                       "installed; install a desktop, or name its session program in " +
                       ProgramManagerRow() + ".";
    return result;
  } else {
    const unsigned answer = StartIn(environment, command, result);
    if (result.started) return result;
    result.complaint = "The shell \"" + shell + "\" of system.ini cannot start (" + ErrorName(answer) + ")";
    if (platform::LCase(shell) == kFallbackShell) {
      result.complaint += "; change " + ProgramManagerRow() + ".";
      return result;
    }
  }
  if (PasswordProtected()) {
    result.complaint += "; password protection is on (Security=Enabled in win.ini), so the session ends.";
    return result;
  }
  result.complaint += "; starting " + std::string(kFallbackShell) + ".";
  if (StartsThisSession(kFallbackShell)) {
    result.complaint +=
        " " + std::string(kFallbackShell) + " cannot start either (it is kavelto-session itself).";
    return result;
  }
  const std::string programManager = ProgramManager();
  if (programManager.empty()) {
    result.complaint +=
        " " + std::string(kFallbackShell) +
        " cannot start either: no desktop session program is installed; install a desktop, or "
        "name its session program in " +
        ProgramManagerRow() + ".";
    return result;
  }
  const unsigned fallback = StartIn(environment, programManager, result);
  if (!result.started)
    result.complaint += " " + std::string(kFallbackShell) + " cannot start either (" + ErrorName(fallback) +
                        "); change " + ProgramManagerRow() + ".";
  return result;
}

}  // namespace session_manager
