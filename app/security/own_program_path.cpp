#include "app/security/own_program_path.h"

#include <filesystem>
#include <system_error>

#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"

namespace kavelto {

std::string ProgramPathOf(std::string_view hostExecutable) {
  const std::filesystem::path executable(hostExecutable);
  std::string folder = platform::HostPathToDos(executable.parent_path().string());
  if (folder.empty()) return {};
  // A drive's root already ends in its backslash (C:\).
  if (folder.back() != '\\') folder += '\\';
  // The host's executable has no ending; Windows names a module's file NAME.EXE.
  return platform::LCase(folder + executable.filename().string() + ".exe");
}

std::string OwnProgramPath() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return ProgramPathOf(executable.string());
}

}  // namespace kavelto
