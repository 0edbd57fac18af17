#pragma once
// A Windows directory of the fuzzer's own, made once per process and removed
// when it ends, so that harnesses that write files touch nothing of the user's.
// It lies on /dev/shm where there is one: profile writes flush to disk, which a
// memory file system answers at once.

#include <string>

namespace fuzz {

// The folder's host path; KAVELTO_WINDIR names it from the first call on.
const std::string& FuzzWindowsDirectory();

}  // namespace fuzz
