#pragma once
// Where the profile file a program names lives on the host.

#include <optional>
#include <string>
#include <string_view>

namespace platform::profile {

// The host path of a profile file name: a DOS path, or a bare name (no drive, no
// folder), which names a file of the Windows directory. nullopt when its drive
// does not exist.
std::optional<std::string> ProfileHostPath(std::string_view fileName);

}  // namespace platform::profile
