// A command line split and its program looked up as WinExec does it, without
// starting anything: the launch engine classifies the word WinExec starts, a
// line holding a control character is refused as a missing file, and a program
// that is found is a host file named in full; any text written as a host
// program's argument splits back into that text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_windows_dir.h"
#include "platform/exec/command_line.h"
#include "platform/exec/program_lookup.h"
#include "platform/exec/winexec_errors.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

bool HoldsControlCharacter(std::string_view text) {
  for (const char c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) return true;
  return false;
}

// The host path as the system calls read it, up to a NUL, is all of it.
bool IsWholeCString(const std::string& text) { return std::strlen(text.c_str()) == text.size(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzWindowsDirectory();
  const std::string line(reinterpret_cast<const char*>(data), size);
  // Any text, written as a host program's argument, splits back into itself.
  const auto asArgument = platform::SplitCommandLine("/usr/bin/x " + platform::HostArgumentText(line));
  Check(asArgument.size() == 2 && asArgument[1] == line);

  const auto words = platform::SplitCommandLine(line);
  if (words.empty()) return 0;

  // Leading blanks are skipped by WinExec alone; the launch engine refuses them.
  if (line[0] != ' ' && line[0] != '\t') Check(platform::ProgramPart(line) == words[0]);

  const platform::ProgramLookup lookup = platform::FindProgram(words[0]);
  if (HoldsControlCharacter(words[0])) Check(lookup.error == platform::kFileNotFound);
  if (lookup.error != 0) return 0;
  Check(!lookup.leadingWords.empty());
  for (const std::string& word : lookup.leadingWords) Check(IsWholeCString(word));
  return 0;
}
