#pragma once
// Splitting a command line into words, as the programs it starts expect them.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program a command line names, by one rule for everyone who looks at it
// (WinExec, the launch engine, the icon): a command line that starts with a
// double quote names a program with blanks, up to the closing quote (to the end
// when it is not closed), and that quote ends it even when text follows
// straight after it; otherwise the program is the text before the first blank
// (space or tab), quotes in it being plain characters. A leading blank gives an
// empty program part.
std::string_view ProgramPart(std::string_view commandLine);

// The words of a command line. Leading blanks are skipped; the first word is
// then the command line's ProgramPart. The rest are runs of characters between
// blanks, where double quotes group blanks into a word and are themselves
// dropped, so "C:\My Files\a.txt" is one word; an unclosed quote runs to the end.
// The arguments of a host program by its host path (program_name.h) read two
// double quotes inside quotes as one that is part of the word.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// A word as an argument of a host program by its host path that SplitCommandLine
// gives back whole: as it is when it is not empty and holds no blank or double
// quote, else in double quotes with each double quote of it doubled.
std::string HostArgumentText(std::string_view word);

// True when text holds a NUL or another control character than tab. No program
// name or path may hold one: the host's calls would read a name only up to a
// NUL, and so start another program than the one that was looked at.
[[nodiscard]] bool HoldsControlCharacter(std::string_view text);

}  // namespace platform
