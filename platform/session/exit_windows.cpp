#include "platform/session/exit_windows.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/session/desktop_session_manager.h"
#include "platform/session/reboot_row.h"
#include "platform/session/session_client.h"
#include "platform/session/xsmp_names.h"
#include "platform/system/end_program.h"
#include "platform/system/system_log.h"

namespace platform {

namespace {

std::string Variable(std::string_view name) {
  const char* value = std::getenv(name.data());
  return value != nullptr ? value : "";
}

}  // namespace

int ExitWindows(std::uint32_t returnCode, std::uint16_t /*reserved*/, ExitWindowsProgress& progress) {
  // Inside a desktop that kavelto-session hosts, SESSION_MANAGER names the
  // desktop's own manager: kavelto-session is asked, and asks that one next.
  const std::string kaveltoManager = Variable(kKaveltoManagerVariable);
  const std::string ownManager = Variable("SESSION_MANAGER");
  auto client = SessionClient::Connect(kaveltoManager);
  const bool hostedDesktop = client && !ownManager.empty() && ownManager != kaveltoManager;
  if (!client) {
    // A Wayland desktop's own programs hear only its manager on the session
    // bus; an X11 session's XSMP manager is asked as before.
    const bool busFirst = ownManager.empty() || Variable("XDG_SESSION_TYPE") == "wayland";
    if (!busFirst) client = SessionClient::Connect(ownManager);
    if (!client) {
      switch (AskDesktopSessionManager(returnCode, progress.pump)) {
        case DesktopExit::Agreed:
          EndProgram(0);
        case DesktopExit::Refused:
          return 0;
        case DesktopExit::NoManager:
          break;
      }
      if (busFirst) client = SessionClient::Connect(ownManager);
    }
    if (!client) return 0;
  }
  // Another desktop's manager would end the session before the reboot row
  // turned out not to start.
  const bool rebootsHere = returnCode == EW_REBOOTSYSTEM && client->Vendor() != kSessionVendor;
  if (rebootsHere) {
    if (const std::string problem = RebootRowProblem(); !problem.empty()) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      return 0;
    }
  }
  if (client->RequestShutdown(returnCode, hostedDesktop ? ownManager : "", progress.pump,
                              progress.waitingFor) != ShutdownOutcome::Agreed) {
    progress.refusedBy = client->RefusedBy();
    return 0;
  }
  if (rebootsHere) {
    if (const std::string failure = RunRebootRow(); !failure.empty()) {
      std::fprintf(stderr, "%s\n", failure.c_str());
      WriteSystemLog(failure);
    }
  }
  EndProgram(0);
}

}  // namespace platform
