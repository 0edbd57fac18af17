#pragma once
// The terminal a desktop entry with Terminal=true runs in, found as GLib's
// launcher finds it, so that an imported entry opens the same terminal the
// desktop would.

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The terminal's host path and the option after which it runs the rest of its
// command line; nullopt when none of the terminals desktops use is installed.
std::optional<std::vector<std::string>> EntryTerminalWords();

}  // namespace platform
