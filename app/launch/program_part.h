#pragma once
// The parts of a command line the launch engine looks at: the program part and
// its extension, which decides whether the command line is a program or a
// document to be opened with its associated program.

#include <string>
#include <string_view>

namespace kavelto {

// The text before the first blank (space or tab), where WinExec also ends the
// program's word; the whole command line when it has none.
std::string_view ProgramPart(std::string_view commandLine);

// Empty without a "."; else the text after the first ".", cut to three
// characters when another "." follows (c:\my.dir\prog.exe gives "dir").
std::string_view ExtensionOf(std::string_view programPart);

// "exe", "com" or "bat", in any letter case.
bool IsExecutableExtension(std::string_view extension);

}  // namespace kavelto
