#include "platform/exec/command_line.h"

#include <algorithm>

#include "platform/exec/program_name.h"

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

// A host program's arguments (doubledQuote) read "" inside quotes as one double
// quote, so that an argument can hold one; elsewhere it stays a quote that
// closes and one that opens, as lists always read it.
void AppendArguments(std::string_view arguments, bool doubledQuote, std::vector<std::string>& words) {
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const char c = arguments[at];
    if (c == '"' && quoted && doubledQuote && at + 1 < arguments.size() && arguments[at + 1] == '"') {
      word += '"';
      ++at;
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (IsBlank(c) && !quoted) {
      if (inWord) words.push_back(std::move(word));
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
  AppendArguments(line.substr(ProgramPartLength(line)), NamesAHostProgram(words[0]), words);
  return words;
}

std::string HostArgumentText(std::string_view word) {
  if (!word.empty() && word.find_first_of(" \t\"") == std::string_view::npos) return std::string(word);
  std::string quoted = "\"";
  for (const char c : word) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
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
