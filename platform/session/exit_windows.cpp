/*
 * Asks the session manager for a shutdown and, once it is agreed, runs the reboot command here if
 * the manager is not Kavelto's own, then ends the program.
 */
#include "platform/session/exit_windows.h"

#include <cstdio>

#include "platform/session/reboot_row.h"
#include "platform/session/session_client.h"
#include "platform/session/xsmp_names.h"
#include "platform/system/end_program.h"

namespace platform {

int ExitWindows(std::uint32_t returnCode, std::uint16_t /*reserved*/, const MessagePump& pump) {
  const auto client = SessionClient::Connect();
  if (!client) return 0;
  if (client->RequestShutdown(returnCode, pump) != ShutdownOutcome::Agreed) return 0;
  if (returnCode == EW_REBOOTSYSTEM && client->Vendor() != kSessionVendor) {
    const std::string failure = RunRebootRow();
    // A failed reboot is only reported, since the session has already agreed to end.
    if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
  }
  EndProgram(0);
}

}  // namespace platform
