#include "platform/exec/winexec.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/detached_spawn.h"
#include "platform/desktop/iconify_watcher.h"
#include "platform/dos/dos_paths.h"
#include "platform/exec/command_line.h"
#include "platform/exec/program_lookup.h"
#include "platform/exec/program_name.h"

namespace platform {
namespace {

bool IsAbsoluteDosPath(std::string_view word) {
  return word.size() >= 3 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':' &&
         (word[2] == '\\' || word[2] == '/');
}

std::string HostArgument(const std::string& word) {
  if (!IsAbsoluteDosPath(word)) return word;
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

StartedProgram StartWatchedCommand(const ResolvedCommand& command, int showState) {
  if (command.error != 0) return {command.error};
  const auto folder = DosPathToHost(CurDir());
  if (!folder) return {kPathNotFound};
  std::optional<IconifyWatch> iconify;
  if (IsMinimizing(showState)) iconify.emplace(command.argv[0]);
  const SpawnResult started = SpawnDetached(command.argv, *folder, ChildOutput::Inherit);
  if (started.pid < 0) return {started.badFolder ? kPathNotFound : WinExecErrorOf(started.error)};
  if (iconify) iconify->Started(started.pid);
  return {std::max(static_cast<unsigned>(started.pid), kLastWinExecError + 1), started.pid};
}

unsigned StartResolvedCommand(const ResolvedCommand& command, int showState) {
  return StartWatchedCommand(command, showState).answer;
}

unsigned WinExec(std::string_view commandLine, int showState) {
  return StartResolvedCommand(ResolveCommandLine(commandLine), showState);
}

}  // namespace platform
