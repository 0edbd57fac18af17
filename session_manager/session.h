#pragma once
// One run of kavelto-session: it is the session's XSMP manager, starts the
// shell of SYSTEM.INI and lasts while any program of the session runs. An
// agreed shutdown ends every program; then the session ends (0), starts the
// shell again (0x42) or reboots through the host-program table (0x43).

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "session_manager/hosted_desktop.h"
#include "session_manager/session_signals.h"
#include "session_manager/shell_environment.h"
#include "session_manager/xsmp_server.h"

namespace session_manager {

class Session {
 public:
  // gracePeriod: how long programs get after they were told to end before
  // they are killed; saveTimeout: how long a client may leave a request to
  // save unanswered before the session goes on without it.
  Session(std::chrono::milliseconds gracePeriod, std::chrono::milliseconds saveTimeout);

  // Runs the session to its end; the process's exit status.
  int Run();

 private:
  // Whether a process is a hosted desktop's own part, among kavelto-session's
  // clients, which a shutdown asks last.
  bool IsPartOfTheDesktop(pid_t process) const;
  // Starts the shell; tells the user why when it is not the one of SYSTEM.INI.
  // false when nothing could start.
  bool StartShellAndTell();
  void Tell(const std::string& text, bool boxCountsAsProgram);
  // Whether the session may end with the exit code: a reboot only when the
  // reboot row can start, or the user is told why.
  bool MayEndWith(std::uint32_t exitCode);
  // Waits for input or a signal for at most timeout (negative: no limit) and
  // handles what came.
  void WaitAndHandle(std::chrono::milliseconds timeout);
  void ReapAndNoteTheDesktop();
  // Waits for the next event, or until a request to save times out.
  void WaitForNextEvent();
  // Asks the hosted desktop's manager for the shutdown that this session's
  // clients agreed to, serving them meanwhile; whether it agreed, and which
  // program of the desktop refused, when the desktop tells.
  bool DesktopAgrees(const XsmpServer::Forward& forward, std::string& refusedBy);
  // Asks the programs of a Wayland compositor among the session's programs to
  // close their windows, as its own log-out would, serving the clients
  // meanwhile; the name of a window still open at the end of the grace
  // period, which refuses the shutdown. nullopt when none stayed.
  std::optional<std::string> WindowThatStays();
  // Takes the shutdown every client agreed to on to the hosted desktop's
  // manager and the compositor's windows; tells the server how it went.
  void TakeFurther(const XsmpServer::Forward& forward);
  // Tells a hosted desktop whose programs kavelto-session's clients are to log
  // out, now that they agreed; whether it took the request.
  bool DesktopLogsOut();
  // Told-to-die clients get the grace period to go, and so does a hosted
  // desktop that ends its own programs (desktopEnding); the other programs get
  // SIGTERM, and whatever still runs after the grace period SIGKILL.
  void EndPrograms(bool desktopEnding);

  std::chrono::milliseconds gracePeriod_;
  SessionSignals signals_;
  XsmpServer server_;
  ShellEnvironment shellEnvironment_;
  pid_t desktop_ = -1;  // the shell's process while it is a hosted desktop
  DesktopPrograms desktopPrograms_ = DesktopPrograms::HeldByItsManager;
  bool desktopEnded_ = false;  // the hosted desktop ended by itself: its user logged out
  std::set<pid_t> boxes_;      // message boxes that do not keep the session alive
};

}  // namespace session_manager
