#pragma once
// The icons of a Windows program or library in the Portable Executable format
// (32- and 64-bit): its resource directory holds icon groups (RT_GROUP_ICON),
// each a directory whose entries name the icon images (RT_ICON) by id.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/icons/byte_source.h"

namespace platform {

// The first icon group's image for the usual icon size, as a one-image icon
// file; nullopt when the source is not such a file or it has no icon.
std::optional<std::vector<std::uint8_t>> FirstIconOfPeFile(const ByteSource& file);

}  // namespace platform
