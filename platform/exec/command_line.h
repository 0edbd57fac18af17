#pragma once
// Splitting a command line into words, as the programs it starts expect them.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The words of a command line: runs of characters between blanks (spaces and
// tabs). Double quotes group blanks into a word and are themselves dropped, so
// "C:\My Files\a.txt" is one word; an unclosed quote runs to the end.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// True when text holds a NUL or another control character than tab. No program
// name or path may hold one: the host's calls would read a name only up to a
// NUL, and so start another program than the one that was looked at.
bool HoldsControlCharacter(std::string_view text);

}  // namespace platform
