#pragma once
// Finding DOS names on the host, whose file names are case-sensitive.

#include <string>
#include <vector>

namespace platform {

// The host's spelling of the names below hostRoot: each name as spelt when it
// exists, else the entry of its folder that matches it without regard to case
// (the first in byte order when several do), else as spelt, as does every name
// after it (the rest of a path that is to be created).
std::vector<std::string> FindHostNames(const std::string& hostRoot, const std::vector<std::string>& names);

// hostRoot followed by the names, separated by "/".
std::string JoinHostPath(const std::string& hostRoot, const std::vector<std::string>& names);

}  // namespace platform
