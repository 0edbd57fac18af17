#pragma once
// The Exec key of a desktop entry turned into the words of the command it runs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the field codes %i, %c and %k stand for.
struct ExecFieldValues {
  std::string icon;  // Icon; %i gives --icon and it, or nothing when empty
  std::string name;  // Name in the user's language
  std::string file;  // the desktop entry's own file
};

// The words of an Exec value (its string escapes already resolved), as GLib's
// launcher reads it. First the field codes are replaced wherever they stand:
// %i by --icon and the icon when the entry has one, %c by the name, %k by the
// file, each in single quotes of its own; %% and a % that ends the line by a
// percent sign; any other code (%f, %U, ...) by nothing. Then the line is split
// by the shell's rules: words are separated by blanks and line breaks; a
// double-quoted part keeps blanks, where a backslash before " ` $ a backslash
// or a line break stands for that character; single quotes keep everything
// literally; an unquoted backslash takes the next character as it is, a line
// break as nothing; a # at the start of the line or right after a space or a
// line break begins a comment that runs to the end of the line. nullopt for an
// unclosed quote, a backslash that ends the line, or an Exec without a program.
std::optional<std::vector<std::string>> ExecWords(std::string_view exec, const ExecFieldValues& values = {});

// The Exec value that runs program with no arguments: the name as it is when
// it needs no quoting, else in double quotes with " ` $ and backslash escaped,
// and the value's own backslashes escaped once more.
std::string ExecValueOf(std::string_view program);

}  // namespace platform
