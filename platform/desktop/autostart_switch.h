#pragma once
// A program's own entry in the user's autostart folder: whether the desktop
// starts it with the session, and switching that on and off.

#include <string_view>
#include <system_error>

namespace platform {

// True when the file that counts for fileName is a desktop entry without
// Hidden=true, so the desktop starts it.
[[nodiscard]] bool AutostartEnabled(std::string_view fileName);

// Writes content as fileName into the user's autostart folder, made when missing.
[[nodiscard]] std::error_code EnableAutostart(std::string_view fileName, std::string_view content);

// Removes the user's fileName; where a system folder has an entry of that name
// too, writes the user's copy of it with Hidden=true instead, which overrides it.
[[nodiscard]] std::error_code DisableAutostart(std::string_view fileName);

}  // namespace platform
