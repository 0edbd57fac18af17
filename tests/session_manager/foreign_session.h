#pragma once
// Another desktop's session manager for a test: xfce4-session on a headless
// desktop of its own, with a D-Bus session bus and configuration folders of
// its own. An autostart entry reports the SESSION_MANAGER it gives its
// programs. Everything it started is killed at the end.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/session_manager/session_run.h"
#include "tests/support/temp_windows_dir.h"
#include "tests/support/xvfb_desktop.h"

namespace kavelto::testing {

class ForeignSession {
 public:
  // True when xfce4-session, dbus-daemon and Xvfb are installed.
  static bool Available();

  // Starts the session and waits until it runs its autostart entries.
  ForeignSession();
  ~ForeignSession();
  ForeignSession(const ForeignSession&) = delete;
  ForeignSession& operator=(const ForeignSession&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  // Starts xsmp_client in the session (--refuse when refusing) and waits until
  // it has registered; its process id.
  pid_t StartClient(bool refusing);
  // Runs a program built beside the tests with the session's SESSION_MANAGER.
  ProbeResult RunInSession(const std::string& program, const std::vector<std::string>& arguments) const;
  // The same with no SESSION_MANAGER, on the session's bus only, as a Wayland
  // session's programs find the desktop's manager.
  ProbeResult RunOnSessionBus(const std::string& program, const std::vector<std::string>& arguments) const;
  // Whether xfce4-session has ended, within timeout.
  bool EndsWithin(std::chrono::milliseconds timeout);

 private:
  XvfbDesktop desktop_;
  TempWindowsDir windows_;
  std::filesystem::path dir_;
  std::string sessionManager_;
  pid_t session_ = -1;
  std::optional<int> status_;
};

}  // namespace kavelto::testing
