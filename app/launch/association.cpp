/*
 * Finds the program for a document type in win.ini and words the message for when there is none.
 * Callers put the returned command in front of the document's command line.
 */
#include "app/launch/association.h"

#include "app/common/characters.h"
#include "app/startlist/profile_keys.h"
#include "platform/dos/text_case.h"

namespace kavelto {
namespace {

constexpr std::size_t kExtensionSuffixLength = 5;  // "^.txt"

constexpr Text kCannotLocate{"Kavelto cannot locate associated application\nFile type = ",
                             "Kavelto ne peut localiser l'application associée\nType de fichier = "};
constexpr Text kCheckExtensions{" : Check [Extensions] section in WIN.INI",
                                " : Vérifiez la section [Extensions] de WIN.INI"};

}  // namespace

std::optional<std::string> LookUpAssociation(std::string_view windowsDirectory, std::string_view extension) {
  const std::string value = ReadProfileKey(windowsDirectory, "win.ini", "Extensions", extension);
  // The marker for a missing key is itself text, so it must be ruled out before the value is cut.
  if (platform::EqualsIgnoreCase(value, kMissingProfileValue)) return std::nullopt;
  if (CharacterCount(value) < kExtensionSuffixLength) return value;
  // "notepad.exe ^.txt" has 17 characters, of which the first 12 stay, trailing blank included.
  return std::string(WithoutLastCharacters(value, kExtensionSuffixLength));
}

std::string MissingAssociationMessage(Language language, std::string_view extension) {
  return std::string(kCannotLocate.In(language)) + platform::UCase(extension) +
         std::string(kCheckExtensions.In(language));
}

}  // namespace kavelto
