#pragma once
// The chooser's existence test, which leaves a found directory current.

#include <string_view>

namespace kavelto {

// Makes the path's drive current when it is not the program's own drive (the
// first two characters of programDirectory), then makes the path the current
// directory of its drive. True when both changes succeeded; on success the
// tested directory stays current.
bool DirectoryExists(std::string_view path, std::string_view programDirectory);

}  // namespace kavelto
