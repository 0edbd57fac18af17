#pragma once
// Where the profile file a program names lives on the host.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::profile {

// The host path of a profile file name: a DOS path, or a bare name (no drive, no
// folder), which names a file of the Windows directory. nullopt when its drive
// does not exist, or for a bare name when no DOS path names the Windows directory.
std::optional<std::string> ProfileHostPath(std::string_view fileName);

// The host path of a profile file name, with the file's status when it exists.
struct LocatedProfile {
  std::string hostPath;
  std::optional<struct stat> status;
};

// As ProfileHostPath, and the file's status. A full DOS path (a drive and a
// root) whose names all exist on the host as spelt keeps its host path while the
// file exists and its drive keeps its root, so such a name is found again, once
// found, with one stat.
std::optional<LocatedProfile> LocateProfile(std::string_view fileName);

// Forgets every name found, as at the process's start. For tests.
void ForgetKnownProfilePaths();

}  // namespace platform::profile
