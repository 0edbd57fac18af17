// kavelto-iconify ROUTE SESSION MILLISECONDS: minimizes the first window of a
// process of SESSION that appears within MILLISECONDS, through ROUTE (x11, kwin
// or sway).
// kavelto-iconify foreign-toplevel MILLISECONDS READY APP_ID...: lists the
// windows there, writes a byte to the FIFO READY, and minimizes the first
// window with one of the APP_IDs that appears after them within MILLISECONDS.
// Started by WinExec for programs that are to start minimized.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/foreign_toplevels.h"
#include "platform/desktop/iconify_watcher.h"
#include "platform/desktop/kwin_scripting.h"
#include "platform/desktop/sway_ipc.h"
#include "platform/desktop/window_route.h"

namespace {

void SayReady(const char* fifo) {
  const int fd = open(fifo, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  static_cast<void>(write(fd, "1", 1));
  close(fd);
}

bool MinimizeInSession(platform::WindowRoute route, pid_t session, std::chrono::milliseconds wait) {
  switch (route) {
    case platform::WindowRoute::X11:
      return platform::IconifyFirstWindowOfSession(session, wait);
    case platform::WindowRoute::KWin:
      return platform::MinimizeFirstWindowOfSessionInKWin(session, wait);
    case platform::WindowRoute::Sway:
      return platform::MoveFirstWindowOfSessionToScratchpad(session, wait);
    case platform::WindowRoute::ForeignToplevel:
    case platform::WindowRoute::None:
      return false;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const auto route = platform::WindowRouteNamed(argv[1]);
  if (route == platform::WindowRoute::ForeignToplevel) {
    if (argc < 5) return 2;
    const auto wait = std::chrono::milliseconds(std::atol(argv[2]));
    const char* ready = argv[3];
    const std::vector<std::string> appIds(argv + 4, argv + argc);
    const bool minimized =
        platform::MinimizeFirstNewWindowOf(appIds, wait, [ready] { SayReady(ready); }).has_value();
    // Also when the windows could not be listed, so that the start goes on at once.
    SayReady(ready);
    return minimized ? 0 : 1;
  }
  const pid_t session = static_cast<pid_t>(std::atol(argv[2]));
  const auto wait = std::chrono::milliseconds(std::atol(argv[3]));
  if (!route || argc != 4 || session <= 0) return 2;
  return MinimizeInSession(*route, session, wait) ? 0 : 1;
}
