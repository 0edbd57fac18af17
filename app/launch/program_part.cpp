#include "app/launch/program_part.h"

#include "app/common/characters.h"
#include "platform/dos/text_case.h"

namespace kavelto {

namespace {

bool IsQuoted(std::string_view commandLine) { return commandLine.starts_with('"'); }

std::string_view QuotedProgram(std::string_view commandLine) {
  const auto close = commandLine.find('"', 1);
  return commandLine.substr(1, close == std::string_view::npos ? close : close - 1);
}

}  // namespace

std::string_view ProgramPart(std::string_view commandLine) {
  if (IsQuoted(commandLine)) return QuotedProgram(commandLine);
  return commandLine.substr(0, commandLine.find_first_of(" \t"));
}

std::string_view IconFileOf(std::string_view commandLine) {
  return IsQuoted(commandLine) ? QuotedProgram(commandLine) : commandLine;
}

std::string_view ExtensionOf(std::string_view programPart) {
  const auto dot = programPart.find('.');
  if (dot == std::string_view::npos) return {};
  const auto afterDot = programPart.substr(dot + 1);
  if (afterDot.find('.') == std::string_view::npos) return afterDot;
  return FirstCharacters(afterDot, 3);
}

bool IsExecutableExtension(std::string_view extension) {
  for (const std::string_view executable : {"exe", "com", "bat"})
    if (platform::EqualsIgnoreCase(extension, executable)) return true;
  return false;
}

}  // namespace kavelto
