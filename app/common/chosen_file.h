#pragma once
// A file the user chose in a host file dialog, as the DOS path the program
// works with.

#include <optional>
#include <string>
#include <string_view>

#include "app/common/dialogs.h"

namespace kavelto {

// The DOS path of the chosen host file; nullopt, after telling the user why,
// when no DOS path can name it (a name in its path holds a backslash, which a
// DOS path would read as a separator and so name another file).
std::optional<std::string> DosPathOfChosenFile(std::string_view hostPath, Dialogs& dialogs);

}  // namespace kavelto
