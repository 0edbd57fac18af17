#pragma once
// The environment the session's shell starts with, set in this process before
// the shell is started. A hosted desktop gets no SESSION_MANAGER when it brings
// an XSMP manager of its own (which refuses to start beside another one), and
// its own names in
// XDG_CURRENT_DESKTOP, XDG_SESSION_DESKTOP and DESKTOP_SESSION, as its session
// entry gets from a display manager; any other shell gets kavelto-session's
// manager and those variables as the session got them.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session_manager/hosted_desktop.h"

namespace session_manager {

class ShellEnvironment {
 public:
  // ownManager: kavelto-session's SESSION_MANAGER value. Keeps the desktop
  // variables as they are now.
  explicit ShellEnvironment(std::string ownManager);

  void PrepareFor(const std::optional<HostedDesktop>& desktop) const;

 private:
  std::string ownManager_;
  std::vector<std::pair<std::string, std::optional<std::string>>> sessionValues_;
};

}  // namespace session_manager
