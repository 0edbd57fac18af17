#pragma once
// A wait that keeps the windows drawn and their input served: Qt's events run
// until one of the descriptors can be read or a time has come.

#include <chrono>
#include <vector>

namespace kavelto {

void WaitInEventLoop(const std::vector<int>& descriptors, std::chrono::steady_clock::time_point until);

}  // namespace kavelto
