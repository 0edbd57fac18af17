/*
 * Resolves the program to a host command first; without one the answer is false and no processes
 * are looked up.
 */
#include "app/launch/already_running.h"

#include "platform/exec/running_programs.h"

namespace kavelto {

bool AlreadyRunning(const ProgramToStart& program, const std::vector<int>& startedThisRun) {
  const auto command = platform::HostCommandOf(program.host);
  return command && platform::IsRunningForThisUser(*command, startedThisRun);
}

}  // namespace kavelto
