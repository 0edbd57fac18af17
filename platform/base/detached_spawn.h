#pragma once
// Starting a host program detached from the caller: in a session of its own,
// with input from /dev/null and no descriptor of the caller but its output, so
// it outlives the caller and holds none of its locks. No shell is involved.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class ChildOutput { Inherit, Discard };

struct SpawnResult {
  pid_t pid = -1;          // the started program, which is also its session's id
  int error = 0;           // errno of the failed step when pid is -1
  bool badFolder = false;  // the failure was entering hostFolder
};

// Called with the program's process before it runs the program, which waits
// until the call has returned: what is done to the process then holds for all
// the program does.
using BeforeRun = std::function<void(pid_t process)>;

// Runs argv[0] (a host path) with argv in hostFolder. The program is not a child
// of the caller, so it is never left behind as a zombie.
SpawnResult SpawnDetached(const std::vector<std::string>& argv, const std::string& hostFolder,
                          ChildOutput output, const BeforeRun& beforeRun = {});

}  // namespace platform
