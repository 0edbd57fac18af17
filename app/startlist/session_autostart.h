#pragma once
// Starting Kavelto with the desktop session: its own entry in the XDG autostart
// folders, read afresh each time so that it always tells what the folder says.

#include <string>
#include <string_view>

namespace kavelto {

inline constexpr std::string_view kOwnAutostartFile = "kavelto.desktop";

// The entry Kavelto writes into the user's autostart folder for the program at
// a host path: it names the program by its file name when the PATH finds that
// very file (so /usr/bin/kavelto, the package's link, is "kavelto"), else by
// its path.
std::string OwnAutostartEntry(const std::string& ownExecutable);

// True when the desktop starts Kavelto with the session.
bool StartsWithDesktopSession();

// Puts the running Kavelto into the session's start-up, or takes it out (a
// system-wide entry is overridden by a hidden user copy). False when the
// folder could not be written.
bool SetStartWithDesktopSession(bool on);

}  // namespace kavelto
