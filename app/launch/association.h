#pragma once
// Document associations: the program WIN.INI [Extensions] names for an
// extension, as "txt=notepad.exe ^.txt".

#include <optional>
#include <string>
#include <string_view>

#include "app/common/language.h"

namespace kavelto {

// The associated command with its trailing blank ("notepad.exe "): the value
// without its last five characters (caret, dot, extension), or the whole value
// when it is shorter. nullopt when the key is missing or reads "erreur" in any
// letter case.
std::optional<std::string> LookUpAssociation(std::string_view windowsDirectory, std::string_view extension);

// The two-line message shown when a document's extension has no association.
std::string MissingAssociationMessage(Language language, std::string_view extension);

}  // namespace kavelto
