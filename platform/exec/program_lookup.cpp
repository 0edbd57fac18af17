/*
 * Turns a program word into a host executable and its leading words by trying several sources in
 * order. FindProgram stops at the first source that decides, and that may be an error: a file that
 * exists but cannot run, or a table entry whose command is missing, ends the search. Runnable
 * judges files found by DOS path or on the PATH, while FromHostProgramTable resolves and checks
 * its own commands. Nothing is cached, so a later call sees changes to the table and the folders.
 */
#include "platform/exec/program_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"
#include "platform/exec/command_line.h"
#include "platform/exec/host_programs.h"
#include "platform/exec/winexec_errors.h"
#include "platform/system/windows_directory.h"

namespace platform {
namespace {

constexpr std::string_view kDosSeparators = "\\/:";

bool IsRegularFile(const std::string& hostPath) {
  struct stat info;
  return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsExecutableFile(const std::string& hostPath) {
  return IsRegularFile(hostPath) && access(hostPath.c_str(), X_OK) == 0;
}

// The ending alone does not match, so cutting it off a matching name leaves at least one
// character.
bool EndsWithIgnoreCase(std::string_view name, std::string_view ending) {
  return name.size() > ending.size() && EqualsIgnoreCase(name.substr(name.size() - ending.size()), ending);
}

std::string_view FileNameOf(std::string_view word) {
  const auto separator = word.find_last_of(kDosSeparators);
  return separator == std::string_view::npos ? word : word.substr(separator + 1);
}

std::string InFolder(std::string folder, std::string_view name) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder.append(name);
}

// A batch file needs no execute permission because the shell only reads it. The ending is taken
// from the word as given, not from the host path found for it.
ProgramLookup Runnable(const std::string& hostPath, std::string_view name) {
  if (EndsWithIgnoreCase(name, ".bat")) return {0, {"/bin/sh", hostPath}};
  if (access(hostPath.c_str(), X_OK) != 0) return {kNotAnExecutable, {}};
  return {0, {hostPath}};
}

// A helper that comes with the program (kavelto-write) lies in the program's own
// folder, which need not be on the PATH.
std::optional<std::string> OwnHelper(const std::string& name) {
  const auto folder = DosPathToHost(ExecutableDirectory());
  if (!folder) return std::nullopt;
  const std::string path = *folder + "/" + name;
  if (!IsExecutableFile(path)) return std::nullopt;
  return path;
}

// nullopt means that the table has no command for the name and the search may go on. kFileNotFound
// means that there is an entry but its command cannot be run, and FindProgram returns that as the
// final answer.
std::optional<ProgramLookup> FromHostProgramTable(std::string_view fileName) {
  auto words = HostProgramFor(fileName);
  if (words.empty()) return std::nullopt;
  // A command with a slash is used as a host path as it stands. A plain name is looked up on the
  // PATH first, so a program there wins over a helper of the same name in the program's own
  // folder.
  if (words[0].find('/') == std::string::npos) {
    const auto host = SearchHostPath(words[0]);
    const auto own = host ? host : OwnHelper(words[0]);
    if (!own) return ProgramLookup{kFileNotFound, {}};
    words[0] = *own;
  } else if (!IsExecutableFile(words[0])) {
    return ProgramLookup{kFileNotFound, {}};
  }
  return ProgramLookup{0, std::move(words)};
}

// The name a program has in the host-program table: Windows reads a name
// without an ending as NAME.EXE.
std::string TableName(std::string_view fileName) {
  return std::string(fileName) + (fileName.find('.') == std::string_view::npos ? ".exe" : "");
}

std::optional<std::string_view> WithoutExecutableEnding(std::string_view name) {
  if (!EndsWithIgnoreCase(name, ".exe") && !EndsWithIgnoreCase(name, ".com")) return std::nullopt;
  // Both endings have four characters: gedit.exe has 9, which leaves the 5 of gedit.
  return name.substr(0, name.size() - 4);
}

// A Windows-style name of a host program: c:\usr\bin\gedit.exe is tried as
// c:\usr\bin\gedit, gedit.exe as gedit on the PATH.
std::optional<std::string> HostProgramWithoutEnding(std::string_view programWord, bool hasFolder) {
  const auto bare = WithoutExecutableEnding(programWord);
  if (!bare) return std::nullopt;
  if (hasFolder) {
    const auto host = DosPathToHost(*bare);
    if (host && IsExecutableFile(*host)) return host;
  }
  // A word with a folder also gets here when its folder holds no such executable, and is then
  // searched on the PATH by file name alone. A bare ending after a separator leaves an empty file
  // name, which SearchHostPath refuses.
  return SearchHostPath(FileNameOf(*bare));
}

}  // namespace

std::optional<std::string> SearchHostPath(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  const char* path = std::getenv("PATH");
  const std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  // All folders are tried with the given spelling before the lower-case one, so an exact match
  // late in the PATH wins over a lower-case match early in it.
  for (const std::string& spelling : {std::string(name), LCase(name)}) {
    for (std::size_t start = 0; start <= folders.size();) {
      const auto end = std::min(folders.find(':', start), folders.size());
      const auto folder = folders.substr(start, end - start);
      const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + spelling;
      if (IsExecutableFile(candidate)) return candidate;
      start = end + 1;
    }
  }
  return std::nullopt;
}

ProgramLookup FindProgram(std::string_view programWord) {
  if (programWord.empty() || HoldsControlCharacter(programWord)) return {kFileNotFound, {}};
  const bool hasFolder = programWord.find_first_of(kDosSeparators) != std::string_view::npos;
  const std::vector<std::string> dosCandidates =
      hasFolder ? std::vector{std::string(programWord)}
                : std::vector{FullDosPath(programWord), InFolder(GetWindowsDirectory(), programWord)};
  for (const auto& candidate : dosCandidates) {
    const auto host = DosPathToHost(candidate);
    // The first regular file settles the result even if it is not executable: a plain text file
    // named write in the current directory gives kNotAnExecutable, and the table and the PATH are
    // not asked.
    if (host && IsRegularFile(*host)) return Runnable(*host, programWord);
  }
  const auto fileName = FileNameOf(programWord);
  const std::string tableName = TableName(fileName);
  if (!hasFolder) {
    // "write" is WRITE.EXE to Windows: the table comes before a host program of
    // the bare name.
    if (tableName != fileName) {
      if (auto mapped = FromHostProgramTable(tableName)) return *mapped;
    }
    if (const auto host = SearchHostPath(programWord)) return Runnable(*host, programWord);
  }
  // Serves words with a folder and names with an ending: c:\tools\notepad.exe still finds the
  // notepad.exe entry when that file does not exist.
  if (auto mapped = FromHostProgramTable(tableName)) return *mapped;
  if (const auto host = HostProgramWithoutEnding(programWord, hasFolder)) return {0, {*host}};
  const auto folder = programWord.substr(0, programWord.size() - fileName.size());
  return {hasFolder && !DirectoryExists(folder) ? kPathNotFound : kFileNotFound, {}};
}

}  // namespace platform
