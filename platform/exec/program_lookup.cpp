#include "platform/exec/program_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/base/path_search.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"
#include "platform/exec/command_line.h"
#include "platform/exec/host_programs.h"
#include "platform/exec/program_name.h"
#include "platform/exec/winexec_errors.h"
#include "platform/system/windows_directory.h"

namespace platform {
namespace {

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

std::string InFolder(std::string folder, std::string_view name) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder.append(name);
}

ProgramLookup Runnable(const std::string& hostPath, std::string_view name) {
  if (NamesABatchFile(name)) return {0, {"/bin/sh", hostPath}};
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

// A Windows-style name of a host program in its folder: c:\usr\bin\gedit.exe
// is tried as c:\usr\bin\gedit.
std::optional<std::string> HostProgramInItsFolder(std::string_view programWord) {
  const auto bare = WithoutExecutableEnding(programWord);
  if (!bare) return std::nullopt;
  const auto host = DosPathToHost(*bare);
  if (!host || !IsExecutableFile(*host)) return std::nullopt;
  return host;
}

// The folders of the Windows installation a list written on Windows names its
// programs in: the Windows directory, and \WINDOWS at the root of any drive.
bool IsWindowsFolder(std::string_view folder) {
  const std::string full = FullDosPath(folder);  // "C:\WINDOWS", without a trailing backslash
  return EqualsIgnoreCase(full, GetWindowsDirectory()) || EqualsIgnoreCase(full.substr(2), "\\windows");
}

// A host path names that file as spelt: no table, no other drive, no letter case.
ProgramLookup HostProgramByPath(const std::string& hostPath) {
  if (IsExecutableFile(hostPath)) return {0, {hostPath}};
  if (IsRegularFile(hostPath)) return {kNotAnExecutable, {}};
  struct stat folder;
  const std::string parent = hostPath.substr(0, hostPath.find_last_of('/') + 1);
  const bool folderExists = stat(parent.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode);
  return {folderExists ? kFileNotFound : kPathNotFound, {}};
}

enum class Search { CurrentDirectoryFirst, WindowsDirectoryFirst };

// A name without a folder, as Windows finds it (the current directory, the
// Windows directory), then on the host as the class comment says.
ProgramLookup FindByName(std::string_view name, Search search) {
  std::vector<std::string> dosCandidates{InFolder(GetWindowsDirectory(), name)};
  if (search == Search::CurrentDirectoryFirst) dosCandidates.insert(dosCandidates.begin(), FullDosPath(name));
  for (const auto& candidate : dosCandidates) {
    const auto host = DosPathToHost(candidate);
    if (host && IsRegularFile(*host)) return Runnable(*host, name);
  }
  // "write" is WRITE.EXE to Windows: the table comes before a host program of
  // the bare name.
  const std::string tableName = TableName(name);
  if (tableName != name) {
    if (auto mapped = FromHostProgramTable(tableName)) return *mapped;
  }
  if (const auto host = SearchHostPath(name)) return Runnable(*host, name);
  if (auto mapped = FromHostProgramTable(tableName)) return *mapped;
  if (const auto bare = WithoutExecutableEnding(name)) {
    if (const auto host = SearchHostPath(*bare)) return {0, {*host}};
  }
  return {kFileNotFound, {}};
}

}  // namespace

std::optional<std::string> SearchHostPath(std::string_view name) {
  if (auto spelt = SearchPath(name)) return spelt;
  return SearchPath(LCase(name));
}

ProgramLookup FindProgram(std::string_view programWord) {
  if (programWord.empty() || HoldsControlCharacter(programWord)) return {kFileNotFound, {}};
  if (NamesAHostProgram(programWord)) return HostProgramByPath(std::string(programWord));
  const auto fileName = FileNameOf(programWord);
  if (fileName.size() == programWord.size()) return FindByName(programWord, Search::CurrentDirectoryFirst);
  if (const auto host = DosPathToHost(programWord); host && IsRegularFile(*host))
    return Runnable(*host, programWord);
  // A folder that names a program names that one: another of the same name is
  // started only where the table stands in for it, or where Windows itself
  // would have found it (a list written there names c:\windows\notepad.exe).
  if (auto mapped = FromHostProgramTable(TableName(fileName))) return *mapped;
  if (const auto host = HostProgramInItsFolder(programWord)) return {0, {*host}};
  const auto folder = programWord.substr(0, programWord.size() - fileName.size());
  if (IsWindowsFolder(folder)) return FindByName(fileName, Search::WindowsDirectoryFirst);
  return {DirectoryExists(folder) ? kFileNotFound : kPathNotFound, {}};
}

}  // namespace platform
