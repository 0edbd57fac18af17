/*
 * Cuts a command line into its program part and argument words. SplitCommandLine drops leading
 * blanks, takes the program from ProgramPart and passes what follows ProgramPartLength to
 * AppendArguments. Both functions must agree on where the program ends, or characters would be
 * lost or read twice.
 */
#include "platform/exec/command_line.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The length of the command line's program part with its quotes, where the
// arguments begin.
std::size_t ProgramPartLength(std::string_view commandLine) {
  if (commandLine.starts_with('"')) {
    const auto close = commandLine.find('"', 1);
    return close == std::string_view::npos ? commandLine.size() : close + 1;
  }
  return std::min(commandLine.find_first_of(kBlanks), commandLine.size());
}

// inWord is kept apart from the text so that a lone "" gives an empty argument, while a""b gives
// ab.
void AppendArguments(std::string_view arguments, std::vector<std::string>& words) {
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (const char c : arguments) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (IsBlank(c) && !quoted) {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has no specified value, so it is cleared before the next word grows in
      // it.
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
}

}  // namespace

std::string_view ProgramPart(std::string_view commandLine) {
  if (!commandLine.starts_with('"')) return commandLine.substr(0, ProgramPartLength(commandLine));
  const auto close = commandLine.find('"', 1);
  // In "a b" the closing quote is at 4, so 3 characters from index 1 are taken.
  return commandLine.substr(1, close == std::string_view::npos ? close : close - 1);
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  const auto start = commandLine.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  const std::string_view line = commandLine.substr(start);
  std::vector<std::string> words{std::string(ProgramPart(line))};
  AppendArguments(line.substr(ProgramPartLength(line)), words);
  return words;
}

bool HoldsControlCharacter(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, bytes of UTF-8 letters are negative and would pass for control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace platform
