#include "platform/exec/program_name.h"

#include "platform/dos/text_case.h"
#include "platform/profile/utf8.h"

namespace platform {

std::string_view FileNameOf(std::string_view programWord) {
  const auto separator = programWord.find_last_of("\\/:");
  return separator == std::string_view::npos ? programWord : programWord.substr(separator + 1);
}

std::string_view ExtensionOf(std::string_view programWord) {
  const std::string_view name = FileNameOf(programWord);
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) return {};
  const auto afterDot = name.substr(dot + 1);
  if (afterDot.find('.') == std::string_view::npos) return afterDot;
  return profile::CutToCharacters(afterDot, 3);
}

bool IsExecutableExtension(std::string_view extension) {
  for (const std::string_view executable : {"exe", "com", "bat"})
    if (EqualsIgnoreCase(extension, executable)) return true;
  return false;
}

bool NamesAHostProgram(std::string_view programWord) {
  return programWord.starts_with('/') && FileNameOf(programWord).find('.') == std::string_view::npos;
}

bool NamesAProgram(std::string_view programWord) {
  return IsExecutableExtension(ExtensionOf(programWord)) || NamesAHostProgram(programWord);
}

bool NamesABatchFile(std::string_view programWord) {
  return EqualsIgnoreCase(ExtensionOf(programWord), "bat");
}

}  // namespace platform
