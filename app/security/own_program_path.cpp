#include "app/security/own_program_path.h"

#include <filesystem>
#include <system_error>

#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"

namespace kavelto {
namespace {

constexpr std::string_view kBlanks = " \t";

// The path inside the quotes that enclose the whole value, without the blanks
// around it.
std::string_view Unquoted(std::string_view value) {
  const auto start = value.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  value = value.substr(start, value.find_last_not_of(kBlanks) - start + 1);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::string ProgramPathOf(std::string_view hostExecutable) {
  const std::filesystem::path executable(hostExecutable);
  std::string folder = platform::HostPathToDos(executable.parent_path().string());
  if (folder.empty()) return {};
  // A drive's root already ends in its backslash (C:\).
  if (folder.back() != '\\') folder += '\\';
  // The host's executable has no ending; Windows names a module's file NAME.EXE.
  const std::string path = platform::LCase(folder + executable.filename().string() + ".exe");
  // Unquoted, a command line ends its program at the first blank.
  if (path.find_first_of(kBlanks) == std::string::npos) return path;
  return '"' + path + '"';
}

std::string OwnProgramPath() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return ProgramPathOf(executable.string());
}

bool NamesProgram(std::string_view shell, std::string_view programPath) {
  const std::string_view own = Unquoted(programPath);
  return !own.empty() && platform::LCase(Unquoted(shell)) == platform::LCase(own);
}

}  // namespace kavelto
