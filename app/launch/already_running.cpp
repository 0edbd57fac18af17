/*
 * Builds a command line the way a start does, with a document's associated program in front, and
 * looks for the resulting host command among the running processes.
 */
#include "app/launch/already_running.h"

#include "app/launch/association.h"
#include "app/launch/program_part.h"
#include "platform/exec/running_programs.h"

namespace kavelto {

bool AlreadyRunning(const std::string& windowsDirectory, std::string_view commandLine) {
  std::string started(commandLine);
  const std::string_view extension = ExtensionOf(ProgramPart(commandLine));
  if (!IsExecutableExtension(extension)) {
    const auto association = LookUpAssociation(windowsDirectory, extension);
    // The launch engine then goes on to the start, which reports the missing association.
    if (!association) return false;
    started = *association + " " + started;
  }
  const auto command = platform::HostCommandOf(started);
  return command && platform::IsRunningForThisUser(*command);
}

}  // namespace kavelto
