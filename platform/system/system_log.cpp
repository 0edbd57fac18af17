#include "platform/system/system_log.h"

#include <syslog.h>

#include <string>

namespace platform {

void WriteSystemLog(std::string_view message) {
  const std::string line(message);
  // syslog keeps the identity pointer, so it must outlive the call: a literal does.
  openlog("kavelto", LOG_PID, LOG_USER);
  syslog(LOG_WARNING, "%s", line.c_str());
  closelog();
}

}  // namespace platform
