#pragma once
// The parts of a command line the launch engine looks at: the program part and
// its extension, which decides whether the command line is a program or a
// document to be opened with its associated program.

#include <string>
#include <string_view>

namespace kavelto {

// The text before the first blank (space or tab), where WinExec also ends the
// program's word; the whole command line when it has none. A command line that
// starts with a double quote names a program with blanks: its program part is
// the text inside the quotes (to the end when the quote is not closed).
std::string_view ProgramPart(std::string_view commandLine);

// The file whose icon stands for a command line: its quoted program part when
// it starts with a double quote, else the whole command line.
std::string_view IconFileOf(std::string_view commandLine);

// Empty without a "."; else the text after the first ".", cut to three
// characters when another "." follows (c:\my.dir\prog.exe gives "dir").
std::string_view ExtensionOf(std::string_view programPart);

// "exe", "com" or "bat", in any letter case.
bool IsExecutableExtension(std::string_view extension);

}  // namespace kavelto
