#pragma once
// The temporary files a replacement writes before it renames them over the
// file: named so that the program knows its own (".NAME.kavelto-XXXXXX" beside
// NAME), and locked (flock) by their writer for as long as it works on them, so
// that one whose writer died, killed mid-save, is told from one being written.

#include <string>
#include <string_view>

namespace platform::profile {

// The mkostemp pattern of a temporary for the file name in folder.
std::string TemporaryPattern(const std::string& folder, std::string_view name);

// True for a file name that TemporaryPattern makes.
[[nodiscard]] bool IsTemporaryName(std::string_view fileName);

// Removes the temporaries in folder that no live process holds. Callers hold the
// folder's DirectoryLock, under which every writer there makes its temporary.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace platform::profile
