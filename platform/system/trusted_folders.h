#pragma once
// The folders Kavelto takes its settings and programs from must be the user's
// own and nameable as DOS paths. The Windows directory decides, through
// hostprog.ini and win.ini, which host program a Windows name starts, so a
// folder that another user owns or may write is refused, as ssh refuses such
// files; and a folder whose path holds a name with a backslash would read as
// another path once said in DOS.

#include <optional>
#include <string>

namespace platform {

// Why a Windows directory (a host path) may not be used, as a message for the
// user; nullopt when it may. A folder that does not exist yet is fine: it is
// made the user's own.
std::optional<std::string> WindowsDirectoryRefusal(const std::string& hostPath);

// Why the program may not run from this folder (a host path); nullopt when it may.
std::optional<std::string> ProgramFolderRefusal(const std::string& hostPath);

// The first refusal of the running program's folder and of its Windows directory.
std::optional<std::string> StartRefusal();

}  // namespace platform
