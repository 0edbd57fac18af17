#pragma once
// The parts of a command line the launch engine looks at: the program part and
// its extension, which decides whether the command line is a program or a
// document to be opened with its associated program.

#include <string>
#include <string_view>

#include "platform/exec/command_line.h"

namespace kavelto {

// The program part by the rule WinExec starts by: the text before the first
// blank, or inside a leading pair of double quotes.
using platform::ProgramPart;

// The file whose icon stands for a command line: its quoted program part when
// it starts with a double quote, else the whole command line.
std::string_view IconFileOf(std::string_view commandLine);

// Empty without a "."; else the text after the first ".", cut to three
// characters when another "." follows (c:\my.dir\prog.exe gives "dir").
std::string_view ExtensionOf(std::string_view programPart);

// "exe", "com" or "bat", in any letter case.
bool IsExecutableExtension(std::string_view extension);

}  // namespace kavelto
