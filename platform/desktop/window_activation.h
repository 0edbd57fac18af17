#pragma once
// Activating a top-level window by its exact title and sending it a keystroke,
// on the X11 desktop named by $DISPLAY. Without a display both fail cleanly.

#include <string_view>

namespace platform {

enum class Key { Enter };

// Asks the desktop to make the top-level window whose title is exactly
// exactTitle (letter case counts) the active window. false when there is no
// display or no such window.
bool ActivateTopLevelWindow(std::string_view exactTitle);

// Sends a press and release of key once the window titled exactTitle is the
// active window, waiting a moment for an activation to take effect. false, with
// nothing sent, when that window is missing or does not become active: a key
// must never reach some other window.
bool SendKeystrokeTo(std::string_view exactTitle, Key key);

}  // namespace platform
