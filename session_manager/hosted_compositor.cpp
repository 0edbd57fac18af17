/*
 * Finds the Wayland compositor run by one of the given processes and points this process's
 * environment at it while the contact lives. Find goes through the sockets of the runtime folder,
 * connects to each candidate to learn which process serves it, and hands the match to Set, which
 * saves the old value before changing the variable. The destructor puts the saved values back, so
 * contacts that overlap must end in reverse order of their making.
 */
#include "session_manager/hosted_compositor.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/base/owned_fd.h"
#include "platform/desktop/foreign_toplevels.h"
#include "platform/desktop/kwin_scripting.h"

namespace session_manager {
namespace {

namespace fs = std::filesystem;

// The process at the far end of a listening local socket; -1 when nothing
// answers there.
pid_t ServerOf(const fs::path& socketPath) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = socketPath.string();
  // The path must fit with its closing NUL: with the 108 bytes Linux gives sun_path, 107
  // characters pass and 108 do not.
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const platform::OwnedFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.Get() < 0 ||
      connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return -1;
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(socket.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return -1;
  return peer.pid;
}

// The first socket of folder with such a name that a process of processes
// serves.
std::optional<fs::path> SocketServedBy(const fs::path& folder, bool (*named)(const std::string&),
                                       const std::vector<pid_t>& processes) {
  std::vector<fs::path> candidates;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_socket(error) && named(entry.path().filename().string())) candidates.push_back(entry.path());
  // A folder is listed in no fixed order; sorting makes the choice repeatable. The order is by
  // text, so wayland-10 comes before wayland-2.
  std::sort(candidates.begin(), candidates.end());
  for (const fs::path& candidate : candidates)
    if (std::find(processes.begin(), processes.end(), ServerOf(candidate)) != processes.end())
      return candidate;
  return std::nullopt;
}

bool IsSwayIpc(const std::string& name) { return name.starts_with("sway-ipc."); }
// wayland-0, wayland-1, ... as compositors name their display by default.
bool IsDisplay(const std::string& name) { return name.starts_with("wayland-"); }

}  // namespace

std::unique_ptr<CompositorContact> CompositorContact::Find(const std::vector<pid_t>& processes) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime != '/') return nullptr;
  const auto display = SocketServedBy(runtime, IsDisplay, processes);
  if (!display) return nullptr;
  std::unique_ptr<CompositorContact> contact(new CompositorContact(processes));
  contact->Set("WAYLAND_DISPLAY", display->string());
  const auto sway = SocketServedBy(runtime, IsSwayIpc, processes);
  // Without a sway socket of these processes the empty value unsets SWAYSOCK, so an inherited one
  // cannot lead to another sway.
  contact->Set("SWAYSOCK", sway ? sway->string() : std::string());
  return contact;
}

platform::WindowRoute CompositorContact::Route() const {
  const platform::WindowRoute route = platform::FindWindowRoute();
  if (route != platform::WindowRoute::KWin) return route;
  const auto kwin = platform::KWinProcess();
  if (kwin && std::find(processes_.begin(), processes_.end(), *kwin) != processes_.end()) return route;
  // The KWin on the bus is not one of processes_, or none was found, so the compositor's own list
  // of toplevels is the only route left to try.
  return platform::CompositorListsToplevels() ? platform::WindowRoute::ForeignToplevel
                                              : platform::WindowRoute::None;
}

void CompositorContact::Set(const char* name, const std::string& value) {
  const char* old = std::getenv(name);
  // Copied before the change, because setenv and unsetenv may invalidate the pointer from getenv.
  // A variable that was unset is kept as nullopt, apart from one set to an empty string.
  before_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
  if (value.empty())
    unsetenv(name);
  else
    setenv(name, value.c_str(), 1);
}

CompositorContact::~CompositorContact() {
  for (const auto& [name, value] : before_) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
}

}  // namespace session_manager
