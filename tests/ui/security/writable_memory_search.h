#pragma once
// A search of the test process's own writable memory for a secret the test
// keeps only masked.

#include <span>

namespace kavelto::testing {

// Whether bytes equal to `masked`, each XORed with `mask`, lie anywhere in the
// process's writable memory. The search takes nothing from the heap, which
// could hand it a freed block that holds a copy and so hide it, and would keep
// what the search read after it is freed, for the next search to find.
bool InWritableMemory(std::span<const unsigned char> masked, unsigned char mask);

}  // namespace kavelto::testing
