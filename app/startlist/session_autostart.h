#pragma once
// Starting Kavelto with the desktop session: its own entry in the XDG autostart
// folders, read afresh each time so that it always tells what the folder says.

#include <string_view>

namespace kavelto {

inline constexpr std::string_view kOwnAutostartFile = "kavelto.desktop";

// The entry Kavelto writes into the user's autostart folder.
std::string_view OwnAutostartEntry();

// True when the desktop starts Kavelto with the session.
bool StartsWithDesktopSession();

// Puts Kavelto into the session's start-up, or takes it out (a system-wide
// entry is overridden by a hidden user copy). False when the folder could not
// be written.
bool SetStartWithDesktopSession(bool on);

}  // namespace kavelto
