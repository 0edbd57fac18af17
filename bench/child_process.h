#pragma once
// A run of this same program in a fresh process, for figures that only a
// process of its own shows: a first read, a window's memory.

#include <string>
#include <vector>

namespace kavelto::bench {

// What this program prints on its standard output when run again with
// arguments; empty when it could not start.
std::string OutputOfSelf(const std::vector<std::string>& arguments);

}  // namespace kavelto::bench
