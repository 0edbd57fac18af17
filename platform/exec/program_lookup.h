#pragma once
// Finding the host program that a command line's program word names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What to run for a program word: the host executable and the words that come
// before the command line's own arguments (the script of a .bat file, the rest
// of a host command from the host-program table), or a WinExec error number.
struct ProgramLookup {
  unsigned error = 0;
  std::vector<std::string> leadingWords;  // leadingWords[0] is the executable's host path
};

// A name without a folder is looked up in the current directory, the Windows
// directory and on the host PATH; then by its name in the host-program table (a
// name without an ending as NAME.EXE, as Windows reads it, and before the PATH);
// then, for a name ending in .exe or .com, without that ending on the PATH, so
// that host programs can be named as Windows names programs. The table comes
// before that last step because the host may have an unrelated program of the
// bare name (write is a terminal messaging tool).
//
// A name with a folder (a drive, a backslash or a slash) is that file, else its
// name in the host-program table, else the host program of the name without its
// .exe or .com in that folder (c:\usr\bin\gedit.exe is /usr/bin/gedit). Only a
// folder of Windows's own (the Windows directory, \WINDOWS of any drive) falls
// back to the lookup of its name alone; any other folder answers 3 when it does
// not exist and 2 when it lacks the program.
//
// A host program by its host path (NamesAHostProgram: /usr/bin/gedit) is that
// file as spelt, never the table's program: 11 when it is not executable, 2
// when it is missing, 3 when its folder is.
//
// A .bat file runs with /bin/sh. A word holding a control character names
// nothing: it is not found.
ProgramLookup FindProgram(std::string_view programWord);

// The host path of an executable name on the host PATH, as spelt or in lower
// case; nullopt when there is none (or the name holds a slash).
std::optional<std::string> SearchHostPath(std::string_view name);

}  // namespace platform
