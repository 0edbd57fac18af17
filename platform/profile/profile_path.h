#pragma once
// Where the profile file a program names lives on the host.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile/profile_cache.h"

namespace platform::profile {

// The host path of a profile file name: a DOS path, or a bare name (no drive, no
// folder), which names a file of the Windows directory. nullopt when its drive
// does not exist, or for a bare name when no DOS path names the Windows directory.
std::optional<std::string> ProfileHostPath(std::string_view fileName);

// The parse of the profile file a program names (profile_cache.h), found by its
// name. A full DOS path (a drive and a root) whose names all exist on the host
// as spelt keeps its host path while the file exists and its drive keeps its
// root; a bare name whose file exists as spelt keeps it while the Windows
// directory is the same folder too. Such a name is found again, once found,
// with no stat while nothing on its path changes (path_change_watch.h), else
// with one. No document when the file cannot be read.
ProfileRead CachedProfileNamed(std::string_view fileName);

// Forgets every name found, as at the process's start. For tests.
void ForgetKnownProfilePaths();

}  // namespace platform::profile
