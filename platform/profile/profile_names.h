#pragma once
// What a write may put in a file: names that cannot break its structure, and
// values in a form that reads back as written.

#include <string>
#include <string_view>

namespace platform::profile {

// False for a name holding "]", "=", CR or LF, or starting with "[" or ";": it
// would close a header early, split a key, add a line, or read as a header or a
// comment.
[[nodiscard]] bool IsWritableSectionName(std::string_view name);
// The same, and a key name must not be empty: "=value" is no key.
[[nodiscard]] bool IsWritableKeyName(std::string_view name);

// value as it is written after "key=": CR and LF become blanks, so a value never
// adds a line; text that is not UTF-8 is taken as Windows-1252 and written in
// UTF-8, as it would read; a value with a blank at either end (which reading would drop), or
// one wrapped in matching quotes, is put inside one more pair of double quotes,
// which reading takes off again.
std::string MendedValue(std::string_view value);

// What MendedValue does to a value: nothing, or only put it inside quotes (an
// ASCII value without line breaks, the usual one), or more.
enum class ValueMending { None, Quotes, More };
[[nodiscard]] ValueMending MendingOf(std::string_view value);

// Appends MendedValue(value) to out; a value that needs no mending but quotes
// is copied straight in.
void AppendMendedValue(std::string& out, std::string_view value);

}  // namespace platform::profile
