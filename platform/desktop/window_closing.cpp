/*
 * Asks a compositor's windows to close over one of three routes and remembers which were asked, so
 * that those still open can be told later. AskWindowsToClose makes the route's object, runs its
 * AskAll and hands the object out only when that succeeded. StillOpen then reads the windows
 * afresh and reports just those AskAll recorded: by window for sway and the foreign-toplevel list,
 * by process for KWin.
 */
#include "platform/desktop/window_closing.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "platform/desktop/foreign_toplevels.h"
#include "platform/desktop/kwin_scripting.h"
#include "platform/desktop/sway_ipc.h"

namespace platform {
namespace {

using Json = nlohmann::json;

constexpr std::uint32_t kRunCommand = 0;
constexpr std::uint32_t kGetTree = 4;

std::string NameOf(const std::string& appId, const std::string& title) {
  return appId.empty() ? title : appId;
}

// The native Wayland windows of sway's tree by their container id, with their
// process and name; Xwayland's windows are left to the X11 session's own ends.
struct SwayWindow {
  pid_t process = -1;
  std::string name;
};

// Walks the tree depth first. A node counts as a window only with an integer pid and the shell
// xdg_shell; the children of other nodes are still searched.
void CollectSwayWindows(const Json& node, std::map<long long, SwayWindow>& windows) {
  if (!node.is_object()) return;
  if (const auto pid = node.find("pid");
      pid != node.end() && pid->is_number_integer() && node.value("shell", "") == "xdg_shell") {
    // app_id may be missing or null, and get<std::string> would throw on null; such a window goes
    // by its title.
    const auto appId = node.find("app_id");
    windows[node.value("id", -1LL)] = {
        pid->get<pid_t>(),
        NameOf(appId != node.end() && appId->is_string() ? appId->get<std::string>() : std::string(),
               node.value("name", ""))};
  }
  // sway lists floating windows apart from tiled ones, so both lists are walked.
  for (const char* children : {"nodes", "floating_nodes"})
    if (const auto list = node.find(children); list != node.end() && list->is_array())
      for (const Json& child : *list) CollectSwayWindows(child, windows);
}

std::optional<std::map<long long, SwayWindow>> SwayWindows(SwayConnection& sway) {
  const auto tree = sway.Ask(kGetTree, "");
  if (!tree) return std::nullopt;
  std::map<long long, SwayWindow> windows;
  // With exceptions off, a reply that is not JSON parses to a discarded value, which is no object
  // and so adds no windows.
  CollectSwayWindows(Json::parse(*tree, nullptr, false), windows);
  return windows;
}

class SwayClosing : public ClosingWindows {
 public:
  explicit SwayClosing(SwayConnection sway) : sway_(std::move(sway)) {}

  bool AskAll(const WindowsToSpare& spared) {
    const auto windows = SwayWindows(sway_);
    if (!windows) return false;
    for (const auto& [id, window] : *windows) {
      if (spared.processes.contains(window.process)) continue;
      // A window that went meanwhile only makes the command fail.
      static_cast<void>(sway_.Ask(kRunCommand, "[con_id=" + std::to_string(id) + "] kill"));
      // Recorded whether or not the command worked: StillOpen checks the id against a new tree.
      asked_.insert(id);
    }
    return true;
  }

  std::vector<std::string> StillOpen() override {
    std::vector<std::string> open;
    const auto windows = SwayWindows(sway_);
    if (!windows) return open;
    // With 5 and 7 asked and a tree that now holds 7 and 9, only 7 is reported; 9 was not asked.
    for (const long long id : asked_)
      if (const auto window = windows->find(id); window != windows->end())
        open.push_back(window->second.name);
    return open;
  }

 private:
  SwayConnection sway_;
  std::set<long long> asked_;
};

class ToplevelClosing : public ClosingWindows {
 public:
  explicit ToplevelClosing(std::unique_ptr<ForeignToplevels> list) : list_(std::move(list)) {}

  bool AskAll(const WindowsToSpare& spared) {
    for (const auto& [id, window] : list_->Windows()) {
      const std::string& appId = window.appId;  // a lambda may not capture a structured binding in clang 14
      const auto spares = [&](const std::string& program) { return AppIdMatches(appId, program); };
      // This route spares by app_id, not by process; a window that matches none of the programs is
      // asked.
      if (std::any_of(spared.programs.begin(), spared.programs.end(), spares)) continue;
      list_->Close(id);
      asked_.insert(id);
    }
    return list_->Sync();
  }

  std::vector<std::string> StillOpen() override {
    std::vector<std::string> open;
    if (!list_->Sync()) return open;
    for (const ForeignToplevels::Id id : asked_)
      if (const auto window = list_->Windows().find(id); window != list_->Windows().end())
        open.push_back(NameOf(window->second.appId, window->second.title));
    return open;
  }

 private:
  std::unique_ptr<ForeignToplevels> list_;
  std::set<ForeignToplevels::Id> asked_;
};

// KWin tells each window's process: the windows asked are those of the
// processes not spared.
class KWinClosing : public ClosingWindows {
 public:
  bool AskAll(const WindowsToSpare& spared) {
    const auto windows = KWinWindows();
    if (!windows) return false;
    // The set holds a process once however many windows it has, and the single call below covers
    // them all.
    for (const KWinWindow& window : *windows)
      if (!spared.processes.contains(window.process)) asked_.insert(window.process);
    return CloseKWinWindowsOf(asked_).has_value();
  }

  std::vector<std::string> StillOpen() override {
    std::vector<std::string> open;
    // value_or returns a vector of its own, which the loop keeps alive; an unanswered query
    // becomes an empty one. Two windows of one asked process give two names.
    for (const KWinWindow& window : KWinWindows().value_or(std::vector<KWinWindow>{}))
      if (asked_.contains(window.process)) open.push_back(window.name);
    return open;
  }

 private:
  std::set<pid_t> asked_;
};

}  // namespace

std::unique_ptr<ClosingWindows> AskWindowsToClose(WindowRoute route, const WindowsToSpare& spared) {
  if (route == WindowRoute::Sway) {
    auto sway = SwayConnection::Connect();
    if (!sway) return nullptr;
    // AskAll belongs to the concrete class, not to ClosingWindows, so it runs before the pointer
    // becomes one to the base.
    auto closing = std::make_unique<SwayClosing>(std::move(*sway));
    if (!closing->AskAll(spared)) return nullptr;
    return closing;
  }
  if (route == WindowRoute::ForeignToplevel) {
    auto list = ForeignToplevels::Connect();
    if (!list) return nullptr;
    auto closing = std::make_unique<ToplevelClosing>(std::move(list));
    if (!closing->AskAll(spared)) return nullptr;
    return closing;
  }
  if (route == WindowRoute::KWin) {
    auto closing = std::make_unique<KWinClosing>();
    if (!closing->AskAll(spared)) return nullptr;
    return closing;
  }
  // X11 and None end here.
  return nullptr;
}

}  // namespace platform
