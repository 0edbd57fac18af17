#pragma once
// Finding a program on the host's PATH, as a shell finds it.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The first executable regular file named name in the folders of $PATH
// (/usr/local/bin:/usr/bin:/bin when unset; an empty entry is the current
// folder). nullopt for a name with a slash or none found.
std::optional<std::string> SearchPath(std::string_view name);

}  // namespace platform
