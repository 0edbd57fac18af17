/*
 * Recognises this program in a command line or among the parent processes, so the session can
 * refuse to run inside itself. Both checks end in IsThisProgram, which goes by the name first and
 * then by the file itself.
 */
#include "session_manager/self_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/exec/command_line.h"
#include "platform/exec/program_lookup.h"
#include "platform/system/session_program.h"
#include "session_manager/session_programs.h"

namespace session_manager {
namespace {

bool SameFile(const std::string& path, const std::string& other) {
  // stat follows symbolic links, and an inode number is unique only within its device, so both
  // must match. A path that cannot be read counts as different.
  struct stat one, two;
  return stat(path.c_str(), &one) == 0 && stat(other.c_str(), &two) == 0 && one.st_dev == two.st_dev &&
         one.st_ino == two.st_ino;
}

bool IsThisProgram(const std::string& path) {
  return platform::IsKaveltoSession(path) || SameFile(path, "/proc/self/exe");
}

}  // namespace

bool StartsThisSession(std::string_view commandLine) {
  const auto words = platform::SplitCommandLine(commandLine);
  if (words.empty()) return false;
  const auto lookup = platform::FindProgram(words[0]);
  return lookup.error == 0 && !lookup.leadingWords.empty() && IsThisProgram(lookup.leadingWords[0]);
}

// A process of another user (the display manager) cannot be looked into; it
// is not one.
std::optional<pid_t> EnclosingSession() {
  // Starts at the parent, since this process would match itself, and stops before process 1.
  for (pid_t process = getppid(); process > 1; process = ParentOf(process))
    if (IsThisProgram("/proc/" + std::to_string(process) + "/exe")) return process;
  return std::nullopt;
}

}  // namespace session_manager
