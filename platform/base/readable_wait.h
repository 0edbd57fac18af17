#pragma once
// Waiting, without a window to serve meanwhile, until one of several descriptors
// can be read or a time has come.

#include <chrono>
#include <vector>

namespace platform {

// Returns once one of descriptors can be read (or has hung up), or once until
// has passed; at once when until has passed already.
void WaitUntilReadable(const std::vector<int>& descriptors, std::chrono::steady_clock::time_point until);

}  // namespace platform
