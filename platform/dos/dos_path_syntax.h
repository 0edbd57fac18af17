#pragma once
// The text of DOS paths, apart from any disk: splitting a path into its drive
// and names, folding "." and "..", and writing a full path back. "/" counts as
// "\", as DOS takes it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A full DOS path: a drive letter (upper case) and the names below its root.
struct DosPath {
  char drive = 'C';
  std::vector<std::string> names;
};

// A path as written: an optional drive ("d:"), whether it starts at the root
// (a leading separator), and its names in order.
struct WrittenDosPath {
  std::optional<char> drive;
  bool rooted = false;
  std::vector<std::string_view> names;
};

WrittenDosPath ParseDosPath(std::string_view path);

// The drive letter, in upper case, of "X:" or "X" alone, or of a path that
// starts with "X:"; nullopt for anything else.
std::optional<char> DriveLetterOf(std::string_view drive);

// Appends names to base: empty names (doubled separators) and "." are dropped,
// ".." goes up one level and stays at the root when there is none.
void AppendFolded(std::vector<std::string>& base, const std::vector<std::string_view>& names);

// "C:\" for the root, else "C:\NAME\NAME" without a trailing backslash.
std::string FormatDosPath(const DosPath& path);

}  // namespace platform
