/*
 * Keeps a snapshot of three desktop variables and, before a shell starts, writes either a hosted
 * desktop's names or that snapshot into this process's environment, which the shell inherits.
 */
#include "session_manager/shell_environment.h"

#include <cstdlib>

namespace session_manager {
namespace {

constexpr const char* kCurrentDesktop = "XDG_CURRENT_DESKTOP";
constexpr const char* kSessionDesktop = "XDG_SESSION_DESKTOP";
constexpr const char* kDesktopSession = "DESKTOP_SESSION";

void Set(const std::string& name, const std::optional<std::string>& value) {
  if (value)
    setenv(name.c_str(), value->c_str(), 1);
  else
    unsetenv(name.c_str());
}

}  // namespace

ShellEnvironment::ShellEnvironment(std::string ownManager) : ownManager_(std::move(ownManager)) {
  for (const char* name : {kCurrentDesktop, kSessionDesktop, kDesktopSession}) {
    const char* value = std::getenv(name);
    // A variable missing now is kept as nullopt, not as empty text, so that restoring it unsets
    // it.
    sessionValues_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }
}

void ShellEnvironment::PrepareFor(const std::optional<HostedDesktop>& desktop) const {
  if (!desktop || desktop->programs == DesktopPrograms::HeldByKavelto)
    setenv("SESSION_MANAGER", ownManager_.c_str(), 1);
  else
    unsetenv("SESSION_MANAGER");
  // An earlier call for a hosted desktop leaves its names in this process; without this restore
  // the next plain shell would inherit them.
  if (!desktop) {
    for (const auto& [name, value] : sessionValues_) Set(name, value);
    return;
  }
  setenv(kCurrentDesktop, desktop->currentDesktop.c_str(), 1);
  setenv(kSessionDesktop, desktop->sessionName.c_str(), 1);
  setenv(kDesktopSession, desktop->sessionName.c_str(), 1);
}

}  // namespace session_manager
