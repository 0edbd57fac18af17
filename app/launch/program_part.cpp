/*
 * Looks at a command line just far enough to tell a program from a document. Results are views
 * into the text passed in and last no longer than it does.
 */
#include "app/launch/program_part.h"

#include "app/common/characters.h"
#include "platform/dos/text_case.h"

namespace kavelto {

std::string_view IconFileOf(std::string_view commandLine) {
  return commandLine.starts_with('"') ? ProgramPart(commandLine) : commandLine;
}

std::string_view ExtensionOf(std::string_view programPart) {
  const auto dot = programPart.find('.');
  if (dot == std::string_view::npos) return {};
  const auto afterDot = programPart.substr(dot + 1);
  if (afterDot.find('.') == std::string_view::npos) return afterDot;
  // The first dot decides, not the last: "a.b.exe" gives "b.e".
  return FirstCharacters(afterDot, 3);
}

bool IsExecutableExtension(std::string_view extension) {
  for (const std::string_view executable : {"exe", "com", "bat"})
    if (platform::EqualsIgnoreCase(extension, executable)) return true;
  return false;
}

}  // namespace kavelto
