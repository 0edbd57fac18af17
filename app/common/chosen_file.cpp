/*
 * The host path is converted only after the check for an unusable name finds nothing; otherwise
 * the box has already named the culprit when nullopt comes back.
 */
#include "app/common/chosen_file.h"

#include "platform/dos/dos_paths.h"

namespace kavelto {

std::optional<std::string> DosPathOfChosenFile(std::string_view hostPath, Dialogs& dialogs) {
  if (const auto name = platform::NameNoDosPathCanHold(hostPath)) {
    dialogs.MessageBox(std::string(hostPath) + " cannot be used: the name \"" + *name +
                           "\" holds a backslash, which a DOS path reads as a separator.",
                       MB_OK | MB_ICONEXCLAMATION);
    return std::nullopt;
  }
  return platform::HostPathToDos(hostPath);
}

}  // namespace kavelto
