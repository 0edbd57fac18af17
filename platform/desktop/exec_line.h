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

// The words of an Exec value (its string escapes already resolved): words are
// separated by blanks; a double-quoted word keeps blanks, where a backslash
// before " ` $ or a backslash stands for that character; single quotes keep everything literally, and an
// unquoted backslash takes the next character as it is, as the desktops' own
// launchers read it. %i, %c and %k are expanded from values; the other field
// codes (%f, %U, ...) are removed, a word that was only field codes with it;
// %% is a percent sign, and so is a lone % at the end. nullopt for an unclosed
// quote or an Exec without a program.
std::optional<std::vector<std::string>> ExecWords(std::string_view exec, const ExecFieldValues& values = {});

// The Exec value that runs program with no arguments: the name as it is when
// it needs no quoting, else in double quotes with " ` $ and backslash escaped,
// and the value's own backslashes escaped once more.
std::string ExecValueOf(std::string_view program);

}  // namespace platform
