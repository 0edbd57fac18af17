#include "platform/desktop/foreign_toplevels.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/desktop/protocols/foreign_toplevel_management-client-protocol.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint32_t kManagerVersion = 3;

struct Globals {
  std::uint32_t manager = 0, managerVersion = 0, seat = 0;
};

void OnGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto& globals = *static_cast<Globals*>(data);
  if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0) {
    globals.manager = name;
    globals.managerVersion = std::min(version, kManagerVersion);
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals.seat == 0) {
    globals.seat = name;
  }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

struct ForeignToplevels::Handles {
  ForeignToplevels* owner = nullptr;
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_seat* seat = nullptr;
  zwlr_foreign_toplevel_manager_v1* manager = nullptr;
  std::map<Id, zwlr_foreign_toplevel_handle_v1*> toplevels;
  // What arrives between two done events, applied at the second.
  std::map<Id, Toplevel> pending;

  static Id IdOf(zwlr_foreign_toplevel_handle_v1* handle) {
    return wl_proxy_get_id(reinterpret_cast<wl_proxy*>(handle));
  }
  static Handles& Of(void* data) { return *static_cast<Handles*>(data); }
  Toplevel& Pending(zwlr_foreign_toplevel_handle_v1* handle) {
    const Id id = IdOf(handle);
    auto known = pending.find(id);
    if (known == pending.end()) known = pending.emplace(id, owner->windows_[id]).first;
    return known->second;
  }

  static void OnTitle(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* title) {
    Of(data).Pending(handle).title = title;
  }
  static void OnAppId(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* appId) {
    Of(data).Pending(handle).appId = appId;
  }
  static void OnOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
  static void OnState(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states) {
    Toplevel& window = Of(data).Pending(handle);
    window.minimized = window.maximized = window.activated = false;
    const auto* state = static_cast<const std::uint32_t*>(states->data);
    for (std::size_t i = 0; i < states->size / sizeof *state; ++i) {
      window.minimized |= state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MINIMIZED;
      window.maximized |= state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MAXIMIZED;
      window.activated |= state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
    }
  }
  static void OnDone(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
    Handles& self = Of(data);
    const Id id = IdOf(handle);
    Toplevel& window = self.Pending(handle);
    window.described = true;
    self.owner->windows_[id] = window;
    self.pending.erase(id);
  }
  static void OnClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
    Handles& self = Of(data);
    const Id id = IdOf(handle);
    self.owner->windows_.erase(id);
    self.pending.erase(id);
    self.toplevels.erase(id);
    zwlr_foreign_toplevel_handle_v1_destroy(handle);
  }
  static void OnParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

  static constexpr zwlr_foreign_toplevel_handle_v1_listener kHandleListener{
      OnTitle, OnAppId, OnOutput, OnOutput, OnState, OnDone, OnClosed, OnParent};

  static void OnToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                         zwlr_foreign_toplevel_handle_v1* handle) {
    Handles& self = Of(data);
    const Id id = IdOf(handle);
    self.toplevels[id] = handle;
    self.owner->windows_[id] = {};
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kHandleListener, &self);
  }
  static void OnFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
    Of(data).manager = nullptr;
    zwlr_foreign_toplevel_manager_v1_destroy(manager);
  }
  static constexpr zwlr_foreign_toplevel_manager_v1_listener kManagerListener{OnToplevel, OnFinished};

  ~Handles() {
    for (const auto& [id, handle] : toplevels) zwlr_foreign_toplevel_handle_v1_destroy(handle);
    if (manager) zwlr_foreign_toplevel_manager_v1_stop(manager);
    if (manager) zwlr_foreign_toplevel_manager_v1_destroy(manager);
    if (seat) wl_seat_destroy(seat);
    if (registry) wl_registry_destroy(registry);
    if (display) wl_display_disconnect(display);
  }
};

bool CompositorListsToplevels() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return false;
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  const bool listed = wl_display_roundtrip(display) >= 0 && globals.manager != 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return listed;
}

std::unique_ptr<ForeignToplevels> ForeignToplevels::Connect() {
  std::unique_ptr<ForeignToplevels> list(new ForeignToplevels);
  list->handles_ = std::make_unique<Handles>();
  Handles& handles = *list->handles_;
  handles.owner = list.get();
  handles.display = wl_display_connect(nullptr);
  if (!handles.display) return nullptr;
  Globals globals;
  handles.registry = wl_display_get_registry(handles.display);
  wl_registry_add_listener(handles.registry, &kRegistryListener, &globals);
  if (wl_display_roundtrip(handles.display) < 0 || globals.manager == 0) return nullptr;
  handles.manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
      wl_registry_bind(handles.registry, globals.manager, &zwlr_foreign_toplevel_manager_v1_interface,
                       globals.managerVersion));
  zwlr_foreign_toplevel_manager_v1_add_listener(handles.manager, &Handles::kManagerListener, &handles);
  if (globals.seat != 0)
    handles.seat =
        static_cast<wl_seat*>(wl_registry_bind(handles.registry, globals.seat, &wl_seat_interface, 1));
  // The first round trip brings the windows, the second what each of them is.
  if (!list->Sync() || !list->Sync()) return nullptr;
  return list;
}

ForeignToplevels::~ForeignToplevels() = default;

void ForeignToplevels::MarkBaseline() {
  for (auto& [id, window] : windows_) window.baseline = true;
}

bool ForeignToplevels::Sync() { return wl_display_roundtrip(handles_->display) >= 0; }

bool ForeignToplevels::WaitForNews(Clock::time_point deadline) {
  wl_display* display = handles_->display;
  while (wl_display_prepare_read(display) != 0)
    if (wl_display_dispatch_pending(display) < 0) return false;
  if (wl_display_flush(display) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display);
    return false;
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  pollfd watched{wl_display_get_fd(display), POLLIN, 0};
  if (left <= 0 || poll(&watched, 1, static_cast<int>(left)) <= 0) {
    wl_display_cancel_read(display);
    return false;
  }
  return wl_display_read_events(display) >= 0 && wl_display_dispatch_pending(display) >= 0;
}

void ForeignToplevels::Minimize(Id window) {
  if (const auto handle = handles_->toplevels.find(window); handle != handles_->toplevels.end())
    zwlr_foreign_toplevel_handle_v1_set_minimized(handle->second);
}

void ForeignToplevels::Activate(Id window) {
  const auto handle = handles_->toplevels.find(window);
  if (handle != handles_->toplevels.end() && handles_->seat)
    zwlr_foreign_toplevel_handle_v1_activate(handle->second, handles_->seat);
}

void ForeignToplevels::Close(Id window) {
  if (const auto handle = handles_->toplevels.find(window); handle != handles_->toplevels.end())
    zwlr_foreign_toplevel_handle_v1_close(handle->second);
}

bool AppIdMatches(std::string_view appId, std::string_view expected) {
  if (expected.empty()) return false;
  if (EqualIgnoringCase(appId, expected)) return true;
  const auto dot = appId.rfind('.');
  return dot != std::string_view::npos && EqualIgnoringCase(appId.substr(dot + 1), expected);
}

std::optional<std::string> MinimizeFirstNewWindowOf(const std::vector<std::string>& expected,
                                                    std::chrono::milliseconds wait,
                                                    const std::function<void()>& ready) {
  const auto list = ForeignToplevels::Connect();
  if (!list) return std::nullopt;
  list->MarkBaseline();
  ready();
  const auto deadline = Clock::now() + wait;
  for (;;) {
    for (const auto& [id, window] : list->Windows()) {
      const std::string& appId = window.appId;  // a lambda may not capture a structured binding in clang 14
      const auto matches = [&](const std::string& name) { return AppIdMatches(appId, name); };
      if (window.baseline || !window.described || std::none_of(expected.begin(), expected.end(), matches))
        continue;
      list->Minimize(id);
      if (!list->Sync()) return std::nullopt;
      return window.title;
    }
    if (!list->WaitForNews(deadline)) return std::nullopt;
  }
}

}  // namespace platform
