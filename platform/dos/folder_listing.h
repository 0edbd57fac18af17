#pragma once
// The names in host folders, read once and kept while a folder is unchanged, so
// that finding names without regard to case does not list a folder (/usr/bin
// holds thousands) at every lookup.

#include <optional>
#include <string>

namespace platform {

// The entry of folder spelt as name, else the first in byte order that equals it
// without regard to case, so that the choice does not depend on the order of the
// folder's entries; nullopt when there is none or the folder cannot be listed.
// One stat of the folder when its listing is known.
std::optional<std::string> FindInFolderIgnoringCase(const std::string& folder, const std::string& name);

// Forgets every listing, as at the process's start. For tests.
void ForgetFolderListings();

}  // namespace platform
