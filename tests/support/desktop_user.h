#pragma once
// A user at the keyboard of a test's X11 desktop: waits for windows by their
// title and types into the active one through XTest, as a person would.

#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/desktop/x11_desktop.h"

namespace kavelto::testing {

inline constexpr xcb_keysym_t kReturnKey = 0xff0d;
inline constexpr xcb_keysym_t kTabKey = 0xff09;
inline constexpr xcb_keysym_t kBackSpaceKey = 0xff08;
inline constexpr xcb_keysym_t kEscapeKey = 0xff1b;
inline constexpr xcb_keysym_t kSpaceKey = 0x20;

// Polls until done() holds or the time is up.
template <typename Done>
bool WaitUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class DesktopUser {
 public:
  DesktopUser();
  ~DesktopUser();
  DesktopUser(const DesktopUser&) = delete;
  DesktopUser& operator=(const DesktopUser&) = delete;

  // Waits until the window titled exactly title is the active one, asking for
  // its activation while it is not.
  bool WaitForActive(const std::string& title);
  bool IsShown(const std::string& title);

  // Presses Alt and the access key of a menu item in the active window, or of a
  // command on its menu bar (item 0), and waits for the dialog it opens.
  bool Choose(const std::string& window, char menu, char item, const std::string& dialog);
  // Whether a menu (or another unmanaged window) is open on the desktop.
  bool PopupIsOpen();

  void Press(xcb_keysym_t key) { Chord({key}); }
  void Alt(char letter);
  // Lower-case letters and digits: their key symbols are their ASCII codes.
  void Type(std::string_view text);

 private:
  bool HasKeyboardFocus(xcb_window_t window);
  void Chord(std::initializer_list<xcb_keysym_t> keys);

  std::unique_ptr<platform::X11Desktop> desktop_;
  xcb_connection_t* connection_;  // for what the platform's desktop does not ask
};

// Starts words (words[0] a host path) with the test's environment, its
// standard error appended to errors.
pid_t SpawnWithErrorsTo(std::vector<std::string> words, const std::filesystem::path& errors);

// The exit status of a child once it has ended within timeout (-1 when a
// signal ended it).
std::optional<int> WaitForExit(pid_t child, std::chrono::milliseconds timeout);

// Whether a process of the machine has text in its arguments: for a path of the
// test's own folder, whether a program it names has started. A program started
// through WinExec runs once the call has returned.
bool AProcessHasArgument(std::string_view text);

}  // namespace kavelto::testing
