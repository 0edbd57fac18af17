#pragma once
// What a program's name says: its file name, its extension, and whether that
// extension makes it a program or a document. One rule for WinExec's lookup,
// the launch engine, the icon and whoever writes a command line for them.

#include <string_view>

namespace platform {

// The file name of a program word: the text after its last "\", "/" or ":".
std::string_view FileNameOf(std::string_view programWord);

// The extension of the word's file name, so that a dot in a folder counts for
// nothing (c:\my.dir\prog.exe gives "exe"): empty without a "."; else the text
// after the name's first ".", cut to three characters when another "." follows
// (archive.tar.gz gives "tar").
std::string_view ExtensionOf(std::string_view programWord);

// "exe", "com" or "bat", in any letter case.
[[nodiscard]] bool IsExecutableExtension(std::string_view extension);

// The word is a host program by its host path: it begins with "/" and its file
// name has no dot (/usr/bin/gedit). No Windows command line that starts
// anything has this form, since without an extension it would be a document
// without association; it is the form for a host program that must start as
// named, whatever the host-program table says, with its arguments as written.
[[nodiscard]] bool NamesAHostProgram(std::string_view programWord);

// The word names a program (its extension is "exe", "com" or "bat", or it is a
// host program by its host path), not a document to be opened with the program
// associated with its extension.
[[nodiscard]] bool NamesAProgram(std::string_view programWord);

// The word names a .bat file, which runs with /bin/sh.
[[nodiscard]] bool NamesABatchFile(std::string_view programWord);

}  // namespace platform
