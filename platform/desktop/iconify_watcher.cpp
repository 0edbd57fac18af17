/*
 * Iconifies the first window of a session from a separate process. StartIconifyWatcher launches
 * the helper with the session and the wait as arguments, and IconifyFirstWindowOfSession then
 * polls the X server until a window matches or time runs out.
 */
#include "platform/desktop/iconify_watcher.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/desktop/x11_desktop.h"
#include "platform/exec/detached_spawn.h"

namespace platform {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);

std::optional<xcb_window_t> FirstWindowOfSession(X11Desktop& desktop, pid_t session) {
  for (const xcb_window_t window : desktop.TopLevelWindows()) {
    const auto process = desktop.ProcessOf(window);
    // getsid gives -1 for a process that has ended, which matches no valid session.
    if (process && getsid(*process) == session) return window;
  }
  return std::nullopt;
}

}  // namespace

void StartIconifyWatcher(pid_t session) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return;
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  const auto helper = (executable.parent_path() / kIconifyHelperName).string();
  if (access(helper.c_str(), X_OK) != 0) return;
  // The helper takes milliseconds, whatever the variable's name says: 20 s is passed as "20000".
  const auto seconds = std::to_string(std::chrono::milliseconds(kIconifyWait).count());
  SpawnDetached({helper, std::to_string(session), seconds}, "/", ChildOutput::Discard);
}

bool IconifyFirstWindowOfSession(pid_t session, std::chrono::milliseconds wait) {
  const auto desktop = X11Desktop::Connect();
  if (!desktop || !desktop->HasWindowManager()) return false;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // The windows are looked at once even when wait is zero.
  do {
    if (const auto window = FirstWindowOfSession(*desktop, session)) {
      desktop->RequestIconic(*window);
      // The round trip makes sure the server has handled the request before the connection closes
      // on return.
      desktop->Sync();
      return true;
    }
    std::this_thread::sleep_for(kPollInterval);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace platform
