#include "platform/exec/winexec.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/detached_spawn.h"
#include "platform/base/owned_fd.h"
#include "platform/base/path_search.h"
#include "platform/desktop/iconify_watcher.h"
#include "platform/dos/dos_paths.h"
#include "platform/exec/command_line.h"
#include "platform/exec/program_lookup.h"
#include "platform/exec/program_name.h"
#include "platform/exec/running_programs.h"
#include "platform/exec/transient_scope.h"

namespace platform {
namespace {

bool IsAbsoluteDosPath(std::string_view word) {
  return word.size() >= 3 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':' &&
         (word[2] == '\\' || word[2] == '/');
}

std::string HostArgument(const std::string& word) {
  if (!IsAbsoluteDosPath(word)) return word;
  // A path with no host form is passed on as written instead of stopping the start.
  return DosPathToHost(word).value_or(word);
}

unsigned WinExecErrorOf(int error) {
  switch (error) {
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case ETXTBSY:
      return kAccessDenied;
    case ENOMEM:
    case EAGAIN:
    case E2BIG:
      return kOutOfMemory;
    case ENOEXEC:
    case ELIBBAD:
      return kNotAnExecutable;
    default:
      return kFileNotFound;
  }
}

bool IsMinimizing(int showState) {
  return showState == SW_SHOWMINIMIZED || showState == SW_MINIMIZE || showState == SW_SHOWMINNOACTIVE;
}

// Where journald takes the output of the programs it does not start itself.
constexpr const char* kJournalStream = "/run/systemd/journal/stdout";

// The name of a program's scope and of its lines in the journal: the file the
// command runs.
std::string ProgramName(const ResolvedCommand& command) {
  const auto host = HostCommandOf(command);
  return std::filesystem::path(host ? host->executable : command.argv[0]).filename().string();
}

// What the system runs as it is: an executable file that is a binary or a
// script. systemd-cat would hand any other file to a shell to read.
bool RunsAsItIs(const std::string& program) {
  if (faccessat(AT_FDCWD, program.c_str(), X_OK, AT_EACCESS) != 0) return false;
  const OwnedFd file(open(program.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  char start[4] = {};
  if (!file.IsOpen() || read(file.Get(), start, sizeof start) < 2) return false;
  return std::string_view(start, 2) == "#!" || std::string_view(start, 4) ==
                                                   "\x7f"
                                                   "ELF";
}

// systemd-cat connects its output to the journal and then becomes the program,
// so the journal has the program's own process (in its scope) as the writer.
// A program the system would not run is left to the start itself, which
// refuses it with its WinExec error.
std::vector<std::string> ArgvWithOutputToJournal(const std::vector<std::string>& argv,
                                                 const std::string& name) {
  const auto cat = SearchPath("systemd-cat");
  if (!cat || access(kJournalStream, W_OK) != 0 || !RunsAsItIs(argv[0])) return argv;
  std::vector<std::string> wrapped{*cat, "--identifier=" + name, "--"};
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

StartedProgram Refused(unsigned error) { return {error, -1, {}}; }

}  // namespace

ResolvedCommand ResolveCommandLine(std::string_view commandLine) {
  if (HoldsControlCharacter(commandLine)) return {kFileNotFound, {}, 0};
  const auto words = SplitCommandLine(commandLine);
  if (words.empty()) return {kFileNotFound, {}, 0};
  auto lookup = FindProgram(words[0]);
  if (lookup.error != 0) return {lookup.error, {}, 0};
  ResolvedCommand command{0, std::move(lookup.leadingWords), 0};
  command.programWords = command.argv.size();
  // A host program gets its arguments as written: they are host words already.
  const bool hostProgram = NamesAHostProgram(words[0]);
  for (std::size_t i = 1; i < words.size(); ++i)
    command.argv.push_back(hostProgram ? words[i] : HostArgument(words[i]));
  return command;
}

StartedProgram StartWatchedCommand(const ResolvedCommand& command, int showState, UserScopes* scopes) {
  if (command.error != 0) return Refused(command.error);
  const auto folder = DosPathToHost(CurDir());
  if (!folder) return Refused(kPathNotFound);
  std::optional<IconifyWatch> iconify;
  if (IsMinimizing(showState)) iconify.emplace(command.argv[0]);
  std::string scope;
  SpawnResult started;
  if (scopes && scopes->Available()) {
    const std::string name = ProgramName(command);
    started = SpawnDetached(ArgvWithOutputToJournal(command.argv, name), *folder, ChildOutput::Inherit,
                            [&](pid_t process) { scope = scopes->Hold(process, name); });
  } else {
    started = SpawnDetached(command.argv, *folder, ChildOutput::Inherit);
  }
  if (started.pid < 0) return Refused(started.badFolder ? kPathNotFound : WinExecErrorOf(started.error));
  if (iconify) iconify->Started(started.pid);
  return {std::max(static_cast<unsigned>(started.pid), kLastWinExecError + 1), started.pid, std::move(scope)};
}

unsigned StartResolvedCommand(const ResolvedCommand& command, int showState) {
  return StartWatchedCommand(command, showState).answer;
}

unsigned WinExec(std::string_view commandLine, int showState) {
  return StartResolvedCommand(ResolveCommandLine(commandLine), showState);
}

}  // namespace platform
