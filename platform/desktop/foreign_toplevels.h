#pragma once
// The top-level windows a Wayland compositor lists through its
// foreign-toplevel-management interface, as a task bar sees them, and the
// state changes it lets a client ask for.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True when the compositor of $WAYLAND_DISPLAY offers the interface.
[[nodiscard]] bool CompositorListsToplevels();

class ForeignToplevels {
 public:
  struct Toplevel {
    std::string appId, title;
    bool minimized = false, maximized = false, activated = false;
    bool described = false;  // the compositor has sent its first done
    bool baseline = false;   // there before MarkBaseline
  };
  using Id = std::uint32_t;

  // nullptr without a compositor that offers the interface. The windows there
  // are listed when it returns.
  static std::unique_ptr<ForeignToplevels> Connect();
  ~ForeignToplevels();
  ForeignToplevels(const ForeignToplevels&) = delete;
  ForeignToplevels& operator=(const ForeignToplevels&) = delete;

  const std::map<Id, Toplevel>& Windows() const { return windows_; }
  // Every window listed now counts as older than the ones that come.
  void MarkBaseline();
  // Handles what the compositor sent, waiting at most until deadline for it to
  // send something; false once the connection broke or the time is up.
  [[nodiscard]] bool WaitForNews(std::chrono::steady_clock::time_point deadline);
  // Sends the requests and waits until the compositor has handled them.
  [[nodiscard]] bool Sync();

  void Minimize(Id window);
  void Activate(Id window);
  // Asks the window's program to close it, as its own close button does.
  void Close(Id window);

  struct Handles;

 private:
  ForeignToplevels() = default;

  std::unique_ptr<Handles> handles_;
  std::map<Id, Toplevel> windows_;
  friend struct Handles;
};

// Whether a window's app_id is the one expected of a program: the same name
// in any letter case, or its last part after a dot (org.example.editor for
// editor).
[[nodiscard]] bool AppIdMatches(std::string_view appId, std::string_view expected);

// Lists the windows there as the baseline, calls ready, then waits at most
// wait for a new window whose app_id matches one of expected and minimizes it;
// its title. nullopt without the interface, or when no such window came.
std::optional<std::string> MinimizeFirstNewWindowOf(const std::vector<std::string>& expected,
                                                    std::chrono::milliseconds wait,
                                                    const std::function<void()>& ready);

}  // namespace platform
