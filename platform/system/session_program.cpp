/*
 * Compares the file name left once links are resolved; a path that cannot be resolved is no match.
 */
#include "platform/system/session_program.h"

#include <filesystem>

namespace platform {

bool IsKaveltoSession(const std::string& hostPath) {
  std::error_code error;
  const auto resolved = std::filesystem::canonical(hostPath, error);
  return !error && resolved.filename() == kSessionProgramName;
}

}  // namespace platform
