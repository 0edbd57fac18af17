#pragma once
// ExtractIcon: the first icon (index 0) of a Windows program, library or icon
// file, as the bytes of an icon file holding the one image Windows would show at
// the usual icon size. Portable Executable programs and libraries (.exe, .dll)
// and icon files (.ico) are recognised by their content.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// nullopt when the file is missing, unreadable, of another kind, or has no icon.
std::optional<std::vector<std::uint8_t>> ExtractIcon(std::string_view dosPath);

}  // namespace platform
