#pragma once
// Activating a top-level window by its exact title and sending it a keystroke,
// on the X11 desktop named by $DISPLAY. Without a display both fail cleanly.

#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class Key { Enter };

class X11Desktop;

// The calls below over one connection to the desktop, made at the first call
// and made again when $DISPLAY changes or the connection broke: a run of the
// list activates the main window before every entry.
class DesktopConnection {
 public:
  DesktopConnection();
  ~DesktopConnection();
  DesktopConnection(const DesktopConnection&) = delete;
  DesktopConnection& operator=(const DesktopConnection&) = delete;

  [[nodiscard]] bool ActivateTopLevelWindow(std::string_view exactTitle);
  [[nodiscard]] bool SendKeystrokeTo(std::string_view exactTitle, Key key);

 private:
  // null when there is no display to talk to.
  X11Desktop* Desktop();

  std::unique_ptr<X11Desktop> desktop_;
  std::string display_;
};

// Asks the desktop to make the top-level window whose title is exactly
// exactTitle (letter case counts) the active window. false when there is no
// display or no such window.
[[nodiscard]] bool ActivateTopLevelWindow(std::string_view exactTitle);

// Sends a press and release of key once the window titled exactTitle is the
// active window, waiting a moment for an activation to take effect. false, with
// nothing sent, when that window is missing or does not become active: a key
// must never reach some other window.
[[nodiscard]] bool SendKeystrokeTo(std::string_view exactTitle, Key key);

}  // namespace platform
